"""The installer under Wine: a silent install into a folder of the test's
choice puts every file of the staged installation there, the shortcuts and
the entry in Add/Remove Programs; the silent uninstall takes all of them away
and leaves the player's own files in %APPDATA%\\sedma."""
import os

from winedesktop import UNINSTALL_KEY

INSTALL_FOLDER = r"C:\sedma-test"


def staged_files(stage):
    found = set()
    for folder, _, files in os.walk(stage):
        for name in files:
            found.add(os.path.relpath(os.path.join(folder, name), stage))
    return found


def shortcuts(desktop):
    return [desktop.drive_c("ProgramData", "Microsoft", "Windows", "Start Menu", "Programs", "sedma.lnk"),
            desktop.drive_c("users", "Public", "Desktop", "sedma.lnk")]


def installed_folder(desktop):
    return desktop.drive_c(INSTALL_FOLDER[3:])


def silent_install(desktop, setup, stage):
    result = desktop.run(setup, "/S", "/D=" + INSTALL_FOLDER, timeout=300)
    desktop.wait_for_wine()
    if result.returncode != 0:
        raise AssertionError(f"the installer ended with status {result.returncode}")
    folder = installed_folder(desktop)
    missing = sorted(staged_files(stage) - staged_files(folder))
    if missing:
        raise AssertionError(f"{len(missing)} files not installed, the first {missing[0]}")
    extra = sorted(staged_files(folder) - staged_files(stage))
    if extra != ["uninstall.exe"]:
        raise AssertionError(f"the installation holds more than the staged files and its uninstaller: {extra}")
    absent = [path for path in shortcuts(desktop) if not os.path.isfile(path)]
    if absent:
        raise AssertionError("no shortcut " + ", ".join(absent))
    entry = desktop.registry(UNINSTALL_KEY)
    if not entry:
        raise AssertionError("no entry in Add/Remove Programs")
    for name, value in (("InstallLocation", INSTALL_FOLDER), ("UninstallString", f'"{INSTALL_FOLDER}\\uninstall.exe"'),
                        ("DisplayName", "sedma")):
        if entry.get(name) != value:
            raise AssertionError(f"Add/Remove Programs has {name} {entry.get(name)!r}, not {value!r}")
    return (f"{len(staged_files(folder))} files in {INSTALL_FOLDER}, the Start menu entry and the desktop "
            f"shortcut, and Add/Remove Programs' entry (version {entry.get('DisplayVersion')})")


def silent_uninstall(desktop):
    # The player's files, whatever the window left: a file of their own is
    # there too, so that the check holds without the window's run.
    own = desktop.appdata("sedma")
    os.makedirs(own, exist_ok=True)
    with open(os.path.join(own, "notes.txt"), "w") as notes:
        notes.write("the player's own\n")
    before = {name: open(os.path.join(own, name), "rb").read() for name in os.listdir(own)}
    result = desktop.run(INSTALL_FOLDER + "\\uninstall.exe", "/S", timeout=120)
    # The uninstaller runs on from a copy of itself: wait for it to end.
    desktop.wait_for_wine()
    if result.returncode != 0:
        raise AssertionError(f"the uninstaller ended with status {result.returncode}")
    folder = installed_folder(desktop)
    if os.path.exists(folder):
        raise AssertionError(f"{INSTALL_FOLDER} is still there: {sorted(staged_files(folder))[:5]}")
    left = [path for path in shortcuts(desktop) if os.path.exists(path)]
    if left:
        raise AssertionError("shortcuts left: " + ", ".join(left))
    if desktop.registry(UNINSTALL_KEY) is not None:
        raise AssertionError("Add/Remove Programs still lists sedma")
    after = {name: open(os.path.join(own, name), "rb").read() for name in os.listdir(own)} if os.path.isdir(own) else {}
    if after != before:
        raise AssertionError(f"%APPDATA%\\sedma changed: {sorted(before)} before, {sorted(after)} after")
    return f"{INSTALL_FOLDER}, the shortcuts and the entry gone; %APPDATA%\\sedma kept ({', '.join(sorted(after))})"
