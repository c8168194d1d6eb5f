#!/usr/bin/env python3
"""Every example the user is shown runs as written on the sample portfolio: each command
line of every command's --help (found by walking the Commands: lists from `marvo --help`)
and of every literal block of the man page, run by bash in a fresh folder made by
`marvo init --example`, must end with status 0.

A man page block is one sequence (its later lines use what the earlier ones wrote), run
in one folder; a --help example runs alone. `marvo` on the PATH is the binary under test,
HOME is the fresh folder's parent (for `~/finance`), and the folder is a git repository
(for the example that keeps the loans in git). A line that starts the interactive program
(a bare `marvo`) is left to the tmux journeys: it needs a terminal.

Usage: examples_run.py --binary MARVO --man doc/marvo.1.scd"""
import argparse
import os
import re
import subprocess
import sys
import tempfile


def help_text(binary, words):
    run = subprocess.run([binary, *words, "--help"], capture_output=True, text=True, timeout=60)
    if run.returncode != 0:
        sys.exit(f"marvo {' '.join(words)} --help: status {run.returncode}: {run.stderr}")
    return run.stdout


def commands_listed(text):
    """The names a help's Commands: list holds, one per line until a blank line."""
    names, inside = [], False
    for line in text.splitlines():
        if line == "Commands:":
            inside = True
        elif inside and not line.strip():
            break
        elif inside and re.match(r"^  \S", line):
            names.append(line.split()[0])
    return names


def help_examples(binary, words=()):
    """(where, [line]) for each command line a help shows, indented as its examples are,
    in this help and in the help of every command it lists."""
    text = help_text(binary, list(words))
    where = "marvo " + " ".join([*words, "--help"])
    found = [(where, [line.strip()]) for line in text.splitlines()
             if re.match(r"^ +marvo( |$)", line)]
    for name in commands_listed(text):
        found += help_examples(binary, (*words, name))
    return found


def man_examples(path):
    """(where, [lines]) for each literal block of the man page's source."""
    found, block, start = [], None, 0
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        if line.strip() == "```":
            if block is None:
                block, start = [], number
            else:
                if any(re.match(r"^(.*\W)?marvo( |$)", l) for l in block):
                    found.append((f"{os.path.basename(path)}:{start}", block))
                block = None
        elif block is not None:
            block.append(line.rstrip("\n"))
    return found


def starts_the_program(line):
    return any(part.strip() == "marvo" for part in re.split(r"&&|\|\||[|;]", line))


def run_in_fresh_folder(binary, lines):
    """The first line that fails, with its status and what it said; None when all end 0."""
    with tempfile.TemporaryDirectory() as home:
        bin_dir = os.path.join(home, ".bin")
        os.mkdir(bin_dir)
        os.symlink(binary, os.path.join(bin_dir, "marvo"))
        env = dict(os.environ, HOME=home, PATH=bin_dir + os.pathsep + os.environ["PATH"],
                   LANG="C.UTF-8", GIT_CONFIG_NOSYSTEM="1")
        env.pop("LC_ALL", None)
        work = os.path.join(home, "work")
        setup = subprocess.run([binary, "init", "--example", work], capture_output=True,
                               text=True, env=env, timeout=60)
        if setup.returncode != 0:
            return "marvo init --example", setup.returncode, setup.stderr
        subprocess.run(["git", "init", "-q", work], check=True, env=env, timeout=60)
        for line in lines:
            if starts_the_program(line):
                continue
            run = subprocess.run(["bash", "-o", "pipefail", "-c", line], cwd=work, env=env,
                                 stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                 timeout=120)
            if run.returncode != 0:
                return line, run.returncode, run.stderr
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--man", required=True)
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    from_help = help_examples(binary)
    from_man = man_examples(args.man)
    # A help or page that lost its examples would pass with nothing run.
    if not from_help or not from_man:
        sys.exit(f"examples found: {len(from_help)} in the helps, {len(from_man)} in the man page")
    failures, ran = [], 0
    for where, lines in from_help + from_man:
        ran += sum(not starts_the_program(line) for line in lines)
        failed = run_in_fresh_folder(binary, lines)
        if failed:
            line, status, err = failed
            failures.append(f"{where}: `{line}` ended with {status}: {err.strip()}")
    for failure in failures:
        print("FAILED", failure)
    print(f"{ran} example lines run, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
