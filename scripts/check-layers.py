#!/usr/bin/env python3
"""Holds the folders and the tests to their layers.

Each folder of the program is one library, and its CMakeLists.txt says in
target_link_libraries which other folders' libraries it uses: PUBLIC what its
headers include, PRIVATE what only its sources do. A file may include headers
of its own folder, of the libraries its folder's targets link, and of what
those link PUBLIC, on down; anything else climbs a layer or makes a loop, and
this check fails with the file, the line and the folder it reached.

A test program is held the same way by the libraries it links. Its files, and
the test helpers they include, may include the headers those libraries give,
and helpers of tests/support/, of its own folder in tests/ and of the tests/
folders of the layers it may include (tests/speech/loopbackrecorder.h in a
test that may include speech/).

It also holds the platform to its seam: in the layers, only a file under a
posix/ or windows/ folder (or in an engine folder that serves one platform)
includes an operating system's header or asks which system it is built for.

Usage: check-layers.py [SOURCE_ROOT]
"""
import pathlib
import re
import sys

# The folders that are layers. Tests, benchmarks and fuzzers sit above them all;
# the tests are held to what their programs link, the others are not held.
LAYERS = ["runtime", "program", "locale", "keyboard", "settings", "sound", "speech",
          "device", "dialogs", "shell", "console"]
# Test helpers that any test may include.
SHARED_HELPERS = "support"

# The headers of one operating system, and the macros that tell them apart.
OS_HEADERS = re.compile(
    r"^[ \t]*#[ \t]*include[ \t]*<((?:sys|arpa|netinet|linux)/[\w/.]+|unistd\.h|fcntl\.h|poll\.h|termios\.h|"
    r"signal\.h|csignal|dlfcn\.h|pwd\.h|grp\.h|langinfo\.h|xlocale\.h|pthread\.h|spawn\.h|dirent\.h|"
    r"windows\.h|winbase\.h|winnls\.h|winuser\.h|shlobj\.h|knownfolders\.h|objbase\.h|"
    r"combaseapi\.h|sapi\.h|sphelper\.h|io\.h|direct\.h|process\.h|conio\.h|shellapi\.h)>", re.M)
OS_MACROS = re.compile(r"\b(_WIN32|_WIN64|__MINGW32__|__MINGW64__|__linux__|__unix__|__APPLE__)\b")
# Folders whose files are one platform's side of the seam, and engine folders
# that only one platform builds.
PLATFORM_FOLDERS = {"posix", "windows"}
PLATFORM_ENGINES = {("speech", "service"), ("speech", "sapi5")}
COMMAND = re.compile(r"\b([A-Za-z_]\w*)\s*\(([^)]*)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
LAYER_INCLUDE = re.compile(r"([a-z_]+)/")


def commands(cmake):
    """The commands of a CMakeLists.txt in order, each as its name and words."""
    text = re.sub(r"#.*", "", cmake.read_text())
    return [(name.lower(), args.split()) for name, args in COMMAND.findall(text)]


def add_links(links, target, words):
    """Records the sedma_ libraries of a target_link_libraries, each with whether
    it is linked PUBLIC (or INTERFACE, or without a keyword) or PRIVATE."""
    public = True
    for word in words:
        if word in ("PUBLIC", "INTERFACE"):
            public = True
        elif word == "PRIVATE":
            public = False
        elif word.startswith("sedma_"):
            links.setdefault(target, {})
            links[target][word] = links[target].get(word, False) or public


def visible(target, links):
    """The libraries whose headers a target's files may include: the ones it
    links, and what they link PUBLIC, on down."""
    seen, todo = set(), list(links.get(target, {}))
    while todo:
        used = todo.pop()
        if used not in seen:
            seen.add(used)
            todo.extend(lib for lib, public in links.get(used, {}).items() if public)
    return seen


def read_targets(root):
    """The folder of each library and program, and the libraries each links."""
    folder_of, links = {}, {}
    for folder in LAYERS:
        for cmake in (root / folder).rglob("CMakeLists.txt"):
            for command, words in commands(cmake):
                if not words:
                    continue
                if command in ("add_library", "add_executable"):
                    folder_of[words[0]] = folder
                elif command == "target_link_libraries":
                    add_links(links, words[0], words[1:])
    return folder_of, links


def allowed_folders(folder_of, links):
    allowed = {folder: {folder} for folder in LAYERS}
    for target, folder in folder_of.items():
        allowed[folder] |= {folder_of[t] for t in visible(target, links) if t in folder_of}
    return allowed


def check_layers(root, folder_of, links):
    allowed = allowed_folders(folder_of, links)
    faults = []
    uses = {folder: set() for folder in LAYERS}
    for folder in LAYERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            text = path.read_text(errors="replace")
            for match in INCLUDE.finditer(text):
                layer = LAYER_INCLUDE.match(match.group(1))
                used = layer.group(1) if layer else None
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


def check_platform(root):
    faults = []
    for folder in LAYERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            parts = path.relative_to(root).parts
            if PLATFORM_FOLDERS & set(parts[:-1]) or tuple(parts[:2]) in PLATFORM_ENGINES:
                continue
            text = path.read_text(errors="replace")
            for pattern, what in ((OS_HEADERS, "includes the system header <{}>"),
                                  (OS_MACROS, "asks for the system ({})")):
                for match in pattern.finditer(text):
                    line = text.count("\n", 0, match.start()) + 1
                    faults.append(f"{path.relative_to(root)}:{line}: {what.format(match.group(1))}, "
                                  f"which only a posix/ or windows/ file may")
    return faults


class TestTarget:
    def __init__(self, name, folder):
        self.name, self.folder = name, folder
        self.sources = []


def read_test_targets(tests, links):
    """The test programs of tests/: each with its folder and its sources. A
    function of the test files that makes a program (its body holds an
    add_executable) makes one of the name it is given, from the sources among
    its words, linked as its body links it."""
    files = sorted(tests.rglob("CMakeLists.txt"))
    makers = {}
    for cmake in files:
        body = None
        for command, words in commands(cmake):
            if command == "function" and words:
                body, maker = [], words[0].lower()
            elif command == "endfunction" and body is not None:
                if any(c == "add_executable" for c, _ in body):
                    makers[maker] = {}
                    for c, w in body:
                        if c == "target_link_libraries":
                            add_links(makers, maker, w[1:])
                body = None
            elif body is not None:
                body.append((command, words))

    targets = {}
    for cmake in files:
        folder, variables, depth = cmake.parent, {}, 0

        def paths(words):
            for word in words:
                for value in variables.get(word, [word]):
                    value = value.replace("${PROJECT_SOURCE_DIR}", str(tests.parent))
                    value = value.replace("${CMAKE_CURRENT_SOURCE_DIR}", str(folder))
                    if "$" not in value and value.endswith((".cpp", ".h")):
                        yield (folder / value).resolve()

        for command, words in commands(cmake):
            if command == "function":
                depth += 1
            elif command == "endfunction":
                depth -= 1
            if depth or not words:
                continue
            if command == "set":
                variables["${" + words[0] + "}"] = words[1:]
            elif command == "add_executable" or command in makers:
                target = targets[words[0]] = TestTarget(words[0], folder)
                target.sources.extend(paths(words[1:]))
                for lib, public in makers.get(command, {}).items():
                    add_links(links, words[0], ["PUBLIC" if public else "PRIVATE", lib])
            elif command == "target_sources" and words[0] in targets:
                targets[words[0]].sources.extend(paths(words[1:]))
            elif command == "target_link_libraries" and words[0] in targets:
                add_links(links, words[0], words[1:])
    return list(targets.values())


def check_tests(root, folder_of, links):
    tests = root / "tests"
    if not tests.is_dir():
        return []
    faults, built = [], set()
    for target in read_test_targets(tests, links):
        own = target.folder.relative_to(tests).parts[0]
        layers = {folder_of[t] for t in visible(target.name, links) if t in folder_of}
        helpers = {own, SHARED_HELPERS} | layers
        where = f"the test target {target.name} of tests/{own}/"
        todo, seen = list(target.sources), set()
        while todo:
            path = todo.pop()
            if path in seen or not path.is_file():
                continue
            seen.add(path)
            text = path.read_text(errors="replace")
            for match in INCLUDE.finditer(text):
                name = match.group(1)
                line = text.count("\n", 0, match.start()) + 1
                place = f"{path.relative_to(root)}:{line}"
                # Searched as the compiler does: beside the file, then tests/
                # (the test programs' own include folder), then the source root.
                helper = next((p.resolve() for p in (path.parent / name, tests / name)
                               if p.is_file() and p.resolve().is_relative_to(tests)), None)
                if helper is not None:
                    folder = helper.relative_to(tests).parts[0]
                    if folder not in helpers:
                        faults.append(f"{place}: includes tests/{folder}/, which {where} may not use")
                    todo.append(helper)
                    continue
                layer = LAYER_INCLUDE.match(name)
                if layer and layer.group(1) in LAYERS and layer.group(1) not in layers:
                    faults.append(f"{place}: includes {layer.group(1)}/, which {where} does not link")
        for path in target.sources:
            folder = path.relative_to(tests).parts[0] if path.is_relative_to(tests) else None
            if folder is not None and folder not in helpers:
                faults.append(f"{path.relative_to(root)}: built from tests/{folder}/, which {where} may not use")
        built |= set(target.sources)
    # A test source that no target lists would escape the rule.
    for path in sorted(tests.rglob("*.cpp")):
        if path.resolve() not in built:
            faults.append(f"{path.relative_to(root)}: built by no test target that this check reads")
    return list(dict.fromkeys(faults))


def check(root):
    folder_of, links = read_targets(root)
    return check_layers(root, folder_of, links) + check_tests(root, folder_of, links) + check_platform(root)


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    faults = check(root.resolve())
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        return 1
    print("every include stays within the layers its folder or test links")
    return 0


if __name__ == "__main__":
    sys.exit(main())
