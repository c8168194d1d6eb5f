"""An installed tree, moved elsewhere: `marvo init` sets up an empty folder, the program
starts there, and the installed manual page renders."""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from marvo_tmux import Marvo, expect, expect_eq, run_journeys  # noqa: E402


def install_moved_tree(binary):
    """Installs the build that made `binary` into a prefix, then moves the prefix, so the
    run below shows that the data folder is found beside the binary."""
    build = os.path.dirname(os.path.dirname(os.path.abspath(binary)))
    top = tempfile.mkdtemp(prefix="marvo-install-")
    subprocess.run(["cmake", "--install", build, "--prefix", os.path.join(top, "first")],
                   check=True, stdout=subprocess.DEVNULL)
    os.rename(os.path.join(top, "first"), os.path.join(top, "moved"))
    return top, os.path.join(top, "moved")


def installed_tree(ctx):
    top, prefix = install_moved_tree(ctx.binary)
    try:
        for path in ("bin/marvo", "share/marvo/marvo.hlp", "share/marvo/marvo.ndx",
                     "share/marvo/ucolors.mrv", "share/marvo/dcolors.mrv", "share/marvo/icolors.mrv",
                     "share/man/man1/marvo.1", "share/doc/marvo/LICENSE", "share/doc/marvo/README.md"):
            expect(os.path.isfile(os.path.join(prefix, path)), "installed: " + path)
        binary = os.path.join(prefix, "bin", "marvo")

        def init(folder):
            r = subprocess.run([binary, "init"], cwd=folder, capture_output=True, text=True)
            expect_eq(r.returncode, 0, "marvo init's status (%s)" % r.stderr)
            expect("wrote ./ucolors.mrv" in r.stdout, "init says what it wrote: " + r.stdout)

        with Marvo(binary, ctx.data, term=ctx.term, name=ctx.name, seed=(), prepare=init) as m:
            lines = m.wait_for("Hello!")
            expect(" Torvik's Ledgerine " in lines[0], "the welcome window of the installed program")
            m.to_bar()
            m.leave_from_bar()

        page = os.path.join(prefix, "share", "man", "man1", "marvo.1")
        lint = subprocess.run(["groff", "-man", "-ww", "-z", page], capture_output=True, text=True)
        expect_eq((lint.returncode, lint.stderr), (0, ""), "groff's warnings on the manual page")
        shown = subprocess.run(["man", "-l", page], capture_output=True, text=True,
                               env=dict(os.environ, MANWIDTH="80", MANPAGER="cat", PAGER="cat"))
        expect_eq(shown.returncode, 0, "man -l's status")
        for heading in ("NAME", "SYNOPSIS", "DESCRIPTION", "KEYS", "FILES", "ENVIRONMENT",
                        "EXIT STATUS", "COMMANDS", "EXAMPLES"):
            expect("\n" + heading in shown.stdout, "the manual page has " + heading)
        expect("marvo - Torvik's Ledgerine" in shown.stdout, "the manual page's NAME line")
    finally:
        shutil.rmtree(top, ignore_errors=True)


if __name__ == "__main__":
    if shutil.which("man") is None or shutil.which("groff") is None:
        print("man or groff is not installed")
        sys.exit(77)
    run_journeys({"installed_tree": installed_tree})
