"""For the source checks' own tests: runs a check over a scratch tree of the given files."""
import os
import subprocess
import sys
import tempfile


def run_check(check, files, args=()):
    """Writes `files` (path under the tree: text) into a scratch tree, runs the check script on
    it (and on `args`, each with "{top}" standing for the tree's folder), and gives its exit
    code and standard output."""
    with tempfile.TemporaryDirectory() as top:
        for name, text in files.items():
            path = os.path.join(top, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as out:
                out.write(text)
        extra = [arg.format(top=top) for arg in args]
        result = subprocess.run([sys.executable, check, top] + extra, capture_output=True, text=True)
        return result.returncode, result.stdout
