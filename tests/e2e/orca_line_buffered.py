"""Starts Orca (its arguments as given) with its debug file written a line at
a time. Orca opens that file block-buffered, so the last braille lines it
presented would reach the file only after more had followed; a test reads
them as they come. The process is named orca, as Orca's own check for
another copy of itself looks for."""
import builtins
import ctypes
import runpy
import sys

ORCA = "/usr/bin/orca"

debug_file = sys.argv[sys.argv.index("--debug-file") + 1] if "--debug-file" in sys.argv else None
system_open = builtins.open


def open_debug_file_by_lines(file, mode="r", *args, **kwargs):
    if debug_file is not None and file == debug_file and "w" in mode and not args:
        kwargs["buffering"] = 1
    return system_open(file, mode, *args, **kwargs)


builtins.open = open_debug_file_by_lines
PR_SET_NAME = 15
ctypes.CDLL(None).prctl(PR_SET_NAME, b"orca", 0, 0, 0)
sys.argv[0] = ORCA
runpy.run_path(ORCA, run_name="__main__")
