"""An installed tree, moved elsewhere: `marvo init` sets up an empty folder, the program
starts there, and the installed manual page renders without a warning. The install preset
builds the program alone in a clean folder, with GoogleTest out of CMake's reach."""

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


# What mandoc says of scdoc's own roff, which is not ours to change: a paragraph macro
# after each heading, and before the first paragraph of a page.
SCDOC_LINT = ("skipping paragraph macro: PP empty", "skipping paragraph macro: PP after SH",
              "skipping paragraph macro: PP after SS")


def check_manual_page(page):
    lint = subprocess.run(["groff", "-man", "-ww", "-z", page], capture_output=True, text=True)
    expect_eq((lint.returncode, lint.stderr), (0, ""), "groff's warnings on the manual page")
    if shutil.which("mandoc") is not None:
        # At lint's own level, style notes too (a source line longer than 80 bytes).
        lint = subprocess.run(["mandoc", "-Tlint", page], capture_output=True, text=True)
        ours = [line for line in (lint.stdout + lint.stderr).splitlines()
                if not any(known in line for known in SCDOC_LINT)]
        expect_eq(ours, [], "mandoc -Tlint on the manual page")
    shown = subprocess.run(["man", "--warnings", "-l", page], capture_output=True, text=True,
                           env=dict(os.environ, MANWIDTH="80", MANPAGER="cat", PAGER="cat"))
    expect_eq((shown.returncode, shown.stderr), (0, ""), "man -l's status and warnings")
    headings = ["NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "COMMANDS", "KEYS", "FILES",
                "ENVIRONMENT", "EXIT STATUS", "EXAMPLES", "SEE ALSO"]
    at = [shown.stdout.find("\n" + heading + "\n") for heading in headings]
    expect(all(a >= 0 for a in at), "the manual page has every section:\n" + shown.stdout)
    expect_eq(at, sorted(at), "the sections in the usual order")
    expect("marvo - Torvik's Ledgerine" in shown.stdout, "the manual page's NAME line")
    # Each example a line of its own.
    for command in ("marvo dump debt.mrv > loans.txt", "marvo undump loans.txt -o debt.mrv"):
        expect(any(line.strip().startswith(command) for line in shown.stdout.splitlines()),
               "an example on its own line: " + command)
    header = open(page).read()
    expect('.TH "MARVO" "1"' in header and "marvo 2" in header.split(".TH", 1)[1].splitlines()[0],
           "the title line has the version")


def install_preset(ctx):
    """The install preset on a clean folder: the program, its data and the manual page,
    and nothing that needs GoogleTest or Google Benchmark."""
    source = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    top = tempfile.mkdtemp(prefix="marvo-preset-")
    try:
        build = os.path.join(top, "build")
        configure = subprocess.run(
            ["cmake", "--preset", "install", "-S", source, "-B", build,
             "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON", "-DCMAKE_DISABLE_FIND_PACKAGE_GMock=ON",
             "-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON"],
            cwd=source, capture_output=True, text=True)
        expect_eq(configure.returncode, 0, "configure: " + configure.stdout + configure.stderr)
        built = subprocess.run(["cmake", "--build", build, "-j", "6"], capture_output=True,
                               text=True)
        expect_eq(built.returncode, 0, "build: " + built.stdout[-3000:] + built.stderr)
        for absent in ("tests", "fuzz", "bench", "CTestTestfile.cmake"):
            expect(not os.path.exists(os.path.join(build, absent)), "nothing of " + absent)
        prefix = os.path.join(top, "usr")
        subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        installed = sorted(os.path.relpath(os.path.join(d, f), prefix)
                           for d, _, files in os.walk(prefix) for f in files)
        expect_eq(installed, ["bin/marvo", "share/doc/marvo/LICENSE", "share/doc/marvo/README",
                              "share/man/man1/marvo.1", "share/marvo/dcolors.mrv",
                              "share/marvo/icolors.mrv", "share/marvo/marvo.hlp",
                              "share/marvo/marvo.ndx", "share/marvo/ucolors.mrv"],
                  "what the install preset installs")
        check_manual_page(os.path.join(prefix, "share", "man", "man1", "marvo.1"))
        hardened = subprocess.run(
            [sys.executable, os.path.join(source, "tests", "buildchecks", "hardened_binary.py"),
             os.path.join(prefix, "bin", "marvo")], capture_output=True, text=True)
        expect_eq(hardened.returncode, 0, "the installed program is hardened: " + hardened.stdout
                  + hardened.stderr)
    finally:
        shutil.rmtree(top, ignore_errors=True)


def installed_tree(ctx):
    top, prefix = install_moved_tree(ctx.binary)
    try:
        for path in ("bin/marvo", "share/marvo/marvo.hlp", "share/marvo/marvo.ndx",
                     "share/marvo/ucolors.mrv", "share/marvo/dcolors.mrv", "share/marvo/icolors.mrv",
                     "share/man/man1/marvo.1", "share/doc/marvo/LICENSE", "share/doc/marvo/README"):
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

        check_manual_page(os.path.join(prefix, "share", "man", "man1", "marvo.1"))
        readme = open(os.path.join(prefix, "share", "doc", "marvo", "README")).read()
        expect("marvo init --example" in readme and "tools/test" not in readme,
               "the installed README is for users")
    finally:
        shutil.rmtree(top, ignore_errors=True)


if __name__ == "__main__":
    if shutil.which("man") is None or shutil.which("groff") is None:
        print("man or groff is not installed")
        sys.exit(77)
    run_journeys({"installed_tree": installed_tree, "install_preset": install_preset})
