"""The installed sedma as a new player meets it: a fresh home folder, started
from another working directory. The window greets, Exit writes ram.dat and the
settings file in the player's folders; the terminal program plays a script.

Usage: installed_program.py BINDIR (the folder of the installed programs)"""
import os
import stat
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from desktopsession import DesktopSession  # noqa: E402


def private(path):
    return stat.S_IMODE(os.stat(path).st_mode) == 0o700


def play_in_the_window(bindir, home, runtime):
    session = DesktopSession(os.path.join(bindir, "sedma"), None, None,
                             program_env={"HOME": home, "XDG_RUNTIME_DIR": runtime})
    try:
        session.start()
        session.keys("ctrl+s")
        session.wait_for_screen("vieš, čo máš robiť?")
        session.keys("alt+p", pause=0.8)
        session.keys("e")
        session.wait_for(lambda: session.program.poll() is not None, 20, "the program to end")
        assert session.program.returncode == 0, session.program.returncode
    except BaseException:
        session.report_failure()
        raise
    finally:
        session.stop()
    # The working directory holds only the test's own log.
    assert os.listdir(session.folder) == ["sedma.log"], os.listdir(session.folder)


def play_a_script(bindir, home):
    folder = tempfile.mkdtemp(prefix="sedma-elsewhere-")
    keys = os.path.join(folder, "keys")
    with open(keys, "w") as script:
        script.write("a\nEsc\n")
    env = dict(os.environ, HOME=home, LC_ALL="C")
    result = subprocess.run([os.path.join(bindir, "sedma-console"), "--script", keys, "--seed", "7",
                             "--time", "10:00:00"], cwd=folder, env=env, capture_output=True, timeout=60)
    assert result.returncode == 0, result.stderr
    assert result.stdout.decode().splitlines()[-1] == "print\t0\thotovo", result.stdout
    assert os.listdir(folder) == ["keys"], os.listdir(folder)


def main():
    bindir = sys.argv[1]
    for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"):
        os.environ.pop(name, None)
    home = tempfile.mkdtemp(prefix="sedma-player-")
    runtime = tempfile.mkdtemp(prefix="sedma-runtime-")
    play_in_the_window(bindir, home, runtime)
    ram = os.path.join(home, ".local", "share", "sedma", "ram.dat")
    settings = os.path.join(home, ".config", "sedma", "sedma.ini")
    assert os.path.getsize(ram) == 65536, ram
    assert "[" in open(settings, encoding="cp1250").read(), settings
    for folder in (os.path.dirname(ram), os.path.dirname(settings)):
        assert private(folder), folder
    play_a_script(bindir, home)
    # The player's own files, for the removal to leave behind.
    print(home)


if __name__ == "__main__":
    main()
