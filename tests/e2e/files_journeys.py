"""The program's seven outside files as a careful user and an attacker with a file would
leave them: a FIFO, a folder, a dangling link or a loop of links in place of any of them
ends the program (or shows the Sorry page of help) at once, never hangs, and is named on
the error output; saves keep the file's permissions and its link, clear what a killed save
left, and a folder that turns read-only keeps every old file while the program goes on."""

import os
import shutil
import stat
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from marvo_tmux import AFTER_MARKER, Marvo, expect, expect_eq, run_journeys  # noqa: E402

# A file that cannot block is refused at once; a hang would never end. The margin is for a
# loaded machine and the sanitizer build.
PROMPT_WAIT = 2
CRITICAL_ROW = 23

SPECIAL_KINDS = {
    "fifo": (lambda path: os.mkfifo(path), "is a FIFO, not a file"),
    "directory": (lambda path: os.mkdir(path), "is a directory, not a file"),
    "dangling_link": (lambda path: os.symlink("nowhere.mrv", path), "is a symbolic link to nothing"),
    "link_loop": (lambda path: (os.symlink(os.path.basename(path) + ".loop", path),
                                os.symlink(os.path.basename(path), path + ".loop")),
                  "is a loop of symbolic links"),
}


def expect_critical(m, text):
    box = " Critical Error - " + text
    m.wait_until(lambda: m.row(CRITICAL_ROW)[23:].startswith(box[:45]), PROMPT_WAIT,
                 "the critical error %r" % text)
    m.press("Enter")
    expect_eq(m.wait_exit(), 0, "exit status after a critical error")


def open_bar_item(m, rights):
    m.to_bar()
    m.press(*(["Right"] * rights), "Enter")


def loans_load(m):
    open_bar_item(m, 2)
    m.wait_for("Select New")
    m.press(*(["Down"] * 5), "Enter")  # Load


def invest_load(m):
    open_bar_item(m, 1)
    m.wait_for("Compound Rate")
    m.press(*(["Down"] * 7), "Enter")  # Load


def help_on_help(m):
    open_bar_item(m, 4)
    m.wait_for("Help on Help")
    m.press("Enter")
    m.wait_for(" Sorry... No info on %help", PROMPT_WAIT)
    m.press("Enter")
    expect_critical(m, " Help return HELP 1. ")


def index_then_help(m):
    # The index is looked for at the start: a message on the plain console, then a key.
    m.wait_for("Can't find index file", PROMPT_WAIT)
    m.wait_for("Press any key to continue...")
    m.press("Enter")
    help_on_help(m)


# Each file, and how the program comes to read it.
READERS = {
    "ucolors.mrv": lambda m: (m.pid(), expect_critical(m, " Could not open color file! ")),
    "dcolors.mrv": lambda m: (open_bar_item(m, 2), expect_critical(m, " Could not open color file! ")),
    "icolors.mrv": lambda m: (open_bar_item(m, 1), expect_critical(m, " Could not open color file! ")),
    "debt.mrv": lambda m: (loans_load(m), expect_critical(m, " Could not open debt file! ")),
    "invest.mrv": lambda m: (invest_load(m), expect_critical(m, " Could not open invest file! ")),
    "marvo.ndx": index_then_help,
    "marvo.hlp": help_on_help,
}


def special_files(kind):
    make, why = SPECIAL_KINDS[kind]

    def journey(ctx):
        for name, reach in READERS.items():
            def prepare(folder, name=name):
                path = os.path.join(folder, name)
                if os.path.lexists(path):
                    os.remove(path)
                make(path)

            with ctx.marvo(prepare=prepare, name="%s_%s" % (kind, name)) as m:
                reach(m)
                after = m.text().split(AFTER_MARKER)[0]
                line = "marvo: %s %s" % (name, why)
                expect(line in after, "%r on the error output:\n%s" % (line, m.dump()))
    return journey


# -- saves ----------------------------------------------------------------------------------

LOANS_SAVE_ROW = 8
INVEST_SAVE_ROW = 11


def save_loans(m, said, moves):
    """Save in the Loans pull-down, reached on the bar by the moves from where it stands."""
    m.press(*moves, "Enter")
    m.wait_for("Select New")
    m.press(*(["Down"] * LOANS_SAVE_ROW), "Enter")
    m.wait_for(said)
    m.press("Enter")
    m.wait_gone(said)
    m.press("Escape")
    m.wait_gone("Select New")


def save_investments(m, said, moves):
    m.press(*moves, "Enter")
    m.wait_for("Compound Rate")
    m.press(*(["Down"] * INVEST_SAVE_ROW), "Enter")
    m.wait_for(said)
    m.press("Enter")
    m.wait_gone(said)
    m.press("Escape")
    m.wait_gone("Compound Rate")


def save_utility_colours(m, said, moves):
    """Introduction, Set Colors, Utility: the form accepted as it stands, then s."""
    m.press(*moves, "Enter")
    m.wait_for("Set Colors")
    m.press("Down", "Down", "Enter")
    m.wait_for("Utility")
    m.press("Down", "Down", "Enter")
    m.wait_for(" Set Colors ")
    m.press(*(["Enter"] * 14))
    m.wait_for("s=save colors")
    m.type("s")
    m.wait_for(said)
    m.press("Enter")
    m.wait_gone(said)
    m.press("Escape")
    m.wait_gone("Utility")
    m.press("Escape")
    m.wait_gone("Set Colors")


def finished_process():
    """A process id no running process has: a child that has been waited for."""
    child = os.fork()
    if child == 0:
        os._exit(0)
    os.waitpid(child, 0)
    return child


def saves_keep_what_was_there(ctx):
    dead = finished_process()
    leftover = ".marvo-%d-Ab12Cd" % dead
    users_own = ["debt.mrv.backup", "debt.mrv.2023v1", "invest.mrv.Ab12Cd", "marvo.hlp.mynote"]

    def prepare(folder):
        debt = os.path.join(folder, "debt.mrv")
        with open(debt, "wb") as out:
            out.write(b"\xff" * 1480)
        os.chmod(debt, 0o600)
        os.mkdir(os.path.join(folder, "store"))
        with open(os.path.join(folder, "store", "invest.mrv"), "wb") as out:
            out.write(b"\xff" * 2400)
        os.symlink(os.path.join("store", "invest.mrv"), os.path.join(folder, "invest.mrv"))
        # What a save killed half-way leaves, a name of the same shape that is no file, and
        # the user's own files beside the registers.
        with open(os.path.join(folder, leftover), "wb") as out:
            out.write(b"half a register")
        os.mkdir(os.path.join(folder, ".marvo-%d-Folder" % dead))
        for name in users_own:
            with open(os.path.join(folder, name), "wb") as out:
                out.write(b"the user's")

    with ctx.marvo(prepare=prepare) as m:
        m.to_bar()
        save_loans(m, "Portfolio saved.", ["Right", "Right"])
        save_investments(m, "Portfolio saved.", ["Left"])
        m.leave_from_bar()
        debt = os.stat(m.file("debt.mrv"))
        expect_eq(stat.S_IMODE(debt.st_mode), 0o600, "permissions of debt.mrv after a save")
        # What was saved is the register of a fresh run, not the bytes put there before.
        expect(b"\xff" not in open(m.file("debt.mrv"), "rb").read(), "debt.mrv saved")
        expect(os.path.islink(m.file("invest.mrv")), "invest.mrv is still a link")
        target = m.file(os.path.join("store", "invest.mrv"))
        expect(b"\xff" not in open(target, "rb").read(), "the link's target saved")
        expect_eq(os.listdir(m.file("store")), ["invest.mrv"], "the target's folder")
        expect(not os.path.exists(m.file(leftover)), "the killed save's file removed")
        expect(os.path.isdir(m.file(".marvo-%d-Folder" % dead)), "a folder of that shape kept")
        for name in users_own:
            expect_eq(open(m.file(name), "rb").read(), b"the user's", name)


def read_only_folder_keeps_every_file(ctx):
    """The folder turns read-only while the program runs: each of the three saves says it
    did not save, the old files stay, and the program goes on to a normal end. The
    superuser writes into any folder unless it runs without that capability, so marvo runs
    without it (as any user's marvo would)."""
    runner = None
    if os.geteuid() == 0:
        runner_dir = tempfile.mkdtemp(prefix="marvo-e2e-runner-")
        runner = os.path.join(runner_dir, "marvo")
        with open(runner, "w") as out:
            out.write("#!/bin/sh\nexec setpriv --inh-caps=-dac_override "
                      "--bounding-set=-dac_override '%s' \"$@\"\n" % os.path.abspath(ctx.binary))
        os.chmod(runner, 0o755)
    try:
        with_folder_turning_read_only(ctx, runner or ctx.binary)
    finally:
        if runner:
            shutil.rmtree(os.path.dirname(runner), ignore_errors=True)


def with_folder_turning_read_only(ctx, binary):
    old = {"debt.mrv": b"old loans", "invest.mrv": b"old investments"}

    def prepare(folder):
        for name, content in old.items():
            with open(os.path.join(folder, name), "wb") as out:
                out.write(content)

    m = Marvo(binary, ctx.data, term=ctx.term, name=ctx.name, prepare=prepare)
    with m:
        m.to_bar()
        colours = open(m.file("ucolors.mrv"), "rb").read()
        os.chmod(m.dir, 0o500)
        try:
            save_loans(m, "Loans NOT saved! Any key goes on.", ["Right", "Right"])
            save_investments(m, "Investments NOT saved! Any key.", ["Left"])
            save_utility_colours(m, "Colors NOT saved! Any key goes on.", ["Left"])
            for name, content in old.items():
                expect_eq(open(m.file(name), "rb").read(), content, name)
            expect_eq(open(m.file("ucolors.mrv"), "rb").read(), colours, "ucolors.mrv")
        finally:
            os.chmod(m.dir, 0o700)
        # With the folder writable again, the next save works.
        save_loans(m, "Portfolio saved.", ["Right", "Right"])
        m.leave_from_bar()
        expect_eq(os.path.getsize(m.file("debt.mrv")), 1480, "debt.mrv after the folder opened")


def folder_removed_under_the_run(ctx):
    """The folder the program started in is removed while it runs: the Loans pull-down opens
    all the same (in the colours the run kept), a Save says it did not save and names why
    at the end, and the program goes on to a normal end. marvo starts in a folder of its
    own below the journey's, which keeps the journey's own files."""
    runner_dir = tempfile.mkdtemp(prefix="marvo-e2e-runner-")
    runner = os.path.join(runner_dir, "marvo")
    with open(runner, "w") as out:
        out.write("#!/bin/sh\ncd work && exec '%s' \"$@\"\n" % os.path.abspath(ctx.binary))
    os.chmod(runner, 0o755)

    def prepare(folder):
        os.mkdir(os.path.join(folder, "work"))
        for name in os.listdir(folder):
            if name.endswith((".mrv", ".hlp", ".ndx")):
                shutil.move(os.path.join(folder, name), os.path.join(folder, "work", name))

    try:
        with Marvo(runner, ctx.data, term=ctx.term, name=ctx.name, prepare=prepare) as m:
            m.to_bar()
            shutil.rmtree(m.file("work"))
            save_loans(m, "Loans NOT saved! Any key goes on.", ["Right", "Right"])
            m.leave_from_bar()
            after = "".join(m.text().split(AFTER_MARKER)[0].split("\n"))
            line = "cannot write debt.mrv: No such file or directory; nothing was changed"
            expect(line in after, "%r on the error output:\n%s" % (line, m.dump()))
    finally:
        shutil.rmtree(runner_dir, ignore_errors=True)


# -- another user's links in a shared folder -------------------------------------------------

PLANTED_REFUSAL = "is a symbolic link another user made in a shared folder; it was not followed"


def as_nobody(*command):
    subprocess.run(["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"] +
                   list(command), check=True)


def snapshot(folder):
    """Every name under the folder with its kind and content, to see that nothing changed."""
    seen = {}
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(root, name)
            info = os.lstat(path)
            content = open(path, "rb").read() if stat.S_ISREG(info.st_mode) else None
            seen[os.path.relpath(path, folder)] = (stat.S_IFMT(info.st_mode), content)
    return seen


def links_planted_in_a_shared_folder(ctx):
    """In a folder like /tmp, another user links marvo.hlp to a secret of this user's and
    debt.mrv to a name not made yet in a folder only this user may enter. init (forced or
    not), undump and Save in the screens each refuse the link by name and write nothing
    through it; what is outside the folder is as it was."""
    if os.geteuid() != 0 or shutil.which("setpriv") is None:
        print("another user's links are planted by the superuser through setpriv")
        sys.exit(77)
    secret = tempfile.mkdtemp(prefix="marvo-e2e-secret-")
    try:
        with open(os.path.join(secret, "secret.txt"), "wb") as out:
            out.write(b"the user's secret")
        os.chmod(os.path.join(secret, "secret.txt"), 0o600)
        before = snapshot(secret)

        def prepare(folder):
            os.chmod(folder, 0o1777)
            for name in ("marvo.hlp", "debt.mrv"):
                if os.path.lexists(os.path.join(folder, name)):
                    os.remove(os.path.join(folder, name))
            as_nobody("ln", "-s", os.path.join(secret, "secret.txt"),
                      os.path.join(folder, "marvo.hlp"))
            as_nobody("ln", "-s", os.path.join(secret, "planted.mrv"),
                      os.path.join(folder, "debt.mrv"))

        with ctx.marvo(prepare=prepare) as m:
            for force in ([], ["--force"]):
                r = subprocess.run([ctx.binary, "init", m.dir] + force, capture_output=True,
                                   text=True, check=False)
                expect_eq(r.returncode, 1, "init %s status" % force)
                line = "marvo: %s %s" % (m.file("marvo.hlp"), PLANTED_REFUSAL)
                expect(r.stderr.startswith(line), "init names the link: %r" % r.stderr)
                # Looked at before anything is written: nothing is.
                expect(r.stderr.endswith("; nothing was written\n"), r.stderr)
            text = os.path.join(m.dir, "loans.txt")
            with open(text, "w") as out:
                out.write("kind debt\n")
            r = subprocess.run([ctx.binary, "undump", text, "-o", m.file("debt.mrv"), "--force"],
                               capture_output=True, text=True, check=False)
            expect_eq(r.returncode, 1, "undump status")
            # After the warning that the text makes a short file, the refusal.
            expect(r.stderr.splitlines()[-1].startswith(
                       "marvo: %s %s" % (m.file("debt.mrv"), PLANTED_REFUSAL)),
                   "undump names the link: %r" % r.stderr)

            m.to_bar()
            save_loans(m, "Loans NOT saved! Any key goes on.", ["Right", "Right"])
            m.leave_from_bar()
            # The lines are longer than the pane is wide.
            after = "".join(m.text().split(AFTER_MARKER)[0].split("\n"))
            line = "marvo: debt.mrv %s" % PLANTED_REFUSAL
            expect(line in after, "%r on the error output:\n%s" % (line, m.dump()))
            expect(os.path.islink(m.file("debt.mrv")), "the planted link is still there")
        expect_eq(snapshot(secret), before, "the folder outside")
    finally:
        shutil.rmtree(secret, ignore_errors=True)


if __name__ == "__main__":
    journeys = {"special_files_" + kind: special_files(kind) for kind in SPECIAL_KINDS}
    journeys["saves_keep_what_was_there"] = saves_keep_what_was_there
    journeys["read_only_folder_keeps_every_file"] = read_only_folder_keeps_every_file
    journeys["links_planted_in_a_shared_folder"] = links_planted_in_a_shared_folder
    journeys["folder_removed_under_the_run"] = folder_removed_under_the_run
    run_journeys(journeys)
