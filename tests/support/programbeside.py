"""The program under test placed in a test's folder beside the data files, as
the run folder holds it: the program reads its files beside itself, never in
the working directory."""
import os
import shutil


def program_beside(binary, folder):
    """A hard link to the binary in the folder (a copy across file systems);
    returns its path."""
    target = os.path.join(folder, os.path.basename(binary))
    try:
        os.link(binary, target)
    except OSError:
        shutil.copy2(binary, target)
    return target
