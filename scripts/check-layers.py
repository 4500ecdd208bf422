#!/usr/bin/env python3
"""Holds the folders to their layers.

Each folder of the program is one library, and its CMakeLists.txt says in
target_link_libraries which other folders' libraries it uses. A file may
include headers of its own folder and of the folders its library links,
directly or through them; anything else climbs a layer or makes a loop, and
this check fails with the file, the line and the folder it reached.

Usage: check-layers.py [SOURCE_ROOT]
"""
import pathlib
import re
import sys

# The folders that are layers. Tests, benchmarks and fuzzers sit above them all.
LAYERS = ["runtime", "program", "locale", "keyboard", "settings", "sound", "speech",
          "device", "dialogs", "shell", "console"]

COMMAND = re.compile(r"\b(add_library|add_executable|target_link_libraries)\s*\(([^)]*)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/[^"]+"', re.M)


def read_targets(root):
    """The folder of each library, and the libraries each library links."""
    folder_of, links = {}, {}
    for folder in LAYERS:
        for cmake in (root / folder).rglob("CMakeLists.txt"):
            text = re.sub(r"#.*", "", cmake.read_text())
            for command, args in COMMAND.findall(text):
                words = args.split()
                if not words:
                    continue
                if command in ("add_library", "add_executable"):
                    folder_of[words[0]] = folder
                else:
                    links.setdefault(words[0], set()).update(
                        w for w in words[1:] if w.startswith("sedma_"))
    return folder_of, links


def allowed_folders(root):
    folder_of, links = read_targets(root)
    allowed = {folder: {folder} for folder in LAYERS}
    for target, folder in folder_of.items():
        seen, todo = set(), [target]
        while todo:
            for used in links.get(todo.pop(), ()):
                if used not in seen:
                    seen.add(used)
                    todo.append(used)
        allowed[folder] |= {folder_of[t] for t in seen if t in folder_of}
    return allowed


def check(root):
    allowed = allowed_folders(root)
    faults = []
    uses = {folder: set() for folder in LAYERS}
    for folder in LAYERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            text = path.read_text(errors="replace")
            for match in INCLUDE.finditer(text):
                used = match.group(1)
                if used not in LAYERS or used == folder:
                    continue
                uses[folder].add(used)
                if used not in allowed[folder]:
                    line = text.count("\n", 0, match.start()) + 1
                    faults.append(f"{path.relative_to(root)}:{line}: includes {used}/, "
                                  f"which the library of {folder}/ does not link")
    # Links alone could still go round in a circle; the includes must not.
    for folder in LAYERS:
        seen, todo = set(), list(uses[folder])
        while todo:
            used = todo.pop()
            if used == folder:
                faults.append(f"{folder}/ reaches itself through the folders it includes")
                break
            if used not in seen:
                seen.add(used)
                todo.extend(uses[used])
    return faults


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    faults = check(root.resolve())
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        return 1
    print("every include stays within the layers its folder links")
    return 0


if __name__ == "__main__":
    sys.exit(main())
