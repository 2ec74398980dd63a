#!/usr/bin/env python3
"""Runs every example command of README.md, as scripts/play runs it, and checks that it does what
its comment says, so that the README cannot drift from the game.

The examples are the fenced block after the README's line that says the tests run them. Each runs
through scripts/play with the built executable (QUARTERTURN_BINARY), from a folder of its own and
with a home and data folder of its own, so nothing lands in the repository or in anyone's saved
progress; a --save-dir in an example is pointed at a throw-away folder. Without a display it plays
headless, as scripts/play does on a machine without one; an example that needs the window (a
screenshot) runs under xvfb-run, and is skipped when there is none. The run adds --json to read
the record; the checks then follow what the example asks and its comment promises.

usage: tests/readme_examples.py --binary PATH [--readme README.md]
"""

import argparse
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
MARKER = "The tests run each of these examples"
FRAMES_A_MINUTE = 60 * 60
WORDS = {"one": 1, "two": 2, "five": 5, "ten": 10}
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def examples(readme_path):
    """(command words after scripts/play, comment) for each line of the marked block."""
    with open(readme_path) as readme:
        lines = readme.read().splitlines()
    start = next((i for i, line in enumerate(lines) if MARKER in line), None)
    if start is None:
        sys.exit(f"{readme_path} has no line saying '{MARKER}'")
    fence = next(i for i in range(start + 1, len(lines)) if lines[i].startswith("```"))
    found = []
    for line in lines[fence + 1:]:
        if line.startswith("```"):
            break
        command, _, comment = line.partition(" # ")
        words = shlex.split(command)
        if not words:
            continue
        if words[0] != "scripts/play":
            sys.exit(f"an example that is not scripts/play: {line}")
        found.append((words[1:], comment.strip()))
    if not found:
        sys.exit("the README's block of examples is empty")
    return found


def value_of(words, option):
    return words[words.index(option) + 1] if option in words else None


def minutes_promised(comment):
    match = re.search(r"\b(\w+)[- ]minutes?\b", comment)
    if not match:
        return None
    word = match.group(1).lower()
    return int(word) if word.isdigit() else WORDS.get(word)


class Example:
    def __init__(self, binary, words, comment, scratch):
        self.words, self.comment, self.scratch = list(words), comment, scratch
        self.binary = binary
        self.problems = []
        self.caller = os.path.join(scratch, "caller")
        self.home = os.path.join(scratch, "home")
        self.data = os.path.join(scratch, "data")
        for folder in (self.caller, self.home, self.data):
            os.makedirs(folder)
        if "--save-dir" in self.words:
            self.words[self.words.index("--save-dir") + 1] = os.path.join(scratch, "save")
        self.windowed = "--screenshot" in self.words

    def expect(self, holds, what):
        if not holds:
            self.problems.append(what)

    def run(self, xvfb):
        env = dict(os.environ, HOME=self.home, XDG_DATA_HOME=self.data, TMPDIR=self.scratch,
                   QUARTERTURN_BINARY=self.binary, SDL_AUDIODRIVER="dummy")
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        command = [os.path.join(ROOT, "scripts", "play")] + self.words + ["--json"]
        if self.windowed:
            command = [xvfb, "-a", "-s", "-screen 0 1280x720x24"] + command
        done = subprocess.run(command, cwd=self.caller, env=env, capture_output=True, text=True,
                              timeout=300)
        self.told = done.stdout
        self.expect(done.returncode == 0, f"exit status {done.returncode}: {done.stderr[-2000:]}")
        lines = [line for line in done.stdout.splitlines() if line.strip()]
        try:
            self.record = json.loads(lines[-1]) if lines else {}
        except json.JSONDecodeError:
            self.record = {}
        self.expect(bool(self.record), "no record was printed")

    def check(self):
        record = self.record
        frames = value_of(self.words, "--frames")
        if frames is not None:
            self.expect(record.get("frames") == int(frames),
                        f"played {record.get('frames')} frames of the {frames} asked for")
        minutes = minutes_promised(self.comment)
        if minutes is not None:
            self.expect(frames is not None and int(frames) == minutes * FRAMES_A_MINUTE,
                        f"'{self.comment}' promises {minutes} minutes, --frames is {frames}")
        scene = value_of(self.words, "--scene")
        if self.windowed:
            shot = os.path.join(self.caller, value_of(self.words, "--screenshot"))
            self.expect(os.path.isfile(shot), f"no screenshot at {shot}")
            if os.path.isfile(shot):
                with open(shot, "rb") as picture:
                    self.expect(picture.read(8) == PNG_SIGNATURE, "the screenshot is not a PNG")
            if scene == "run":
                self.expect(record.get("scene") == "RunLevel", f"ended in {record.get('scene')}")
        else:
            self.expect("playing headless" in self.told, "scripts/play did not say how it plays")
            runs = int(value_of(self.words, "--runs") or 1)
            if frames is None:
                self.expect(record.get("runs") == runs, f"played {record.get('runs')} runs")
            if scene == "island":
                # From the run a session of one run would end before it ever saw the island.
                self.expect(len(record.get("island_log", [])) >= 1, "no island visit")
            if "--endless" in self.words:
                self.expect(record.get("lost") == 0, "an endless run was lost")
                self.expect(record.get("cubes_passed", 0) > 0, "the runner passed no cube")
        self.check_progress()

    def check_progress(self):
        kept_default = [os.path.join(self.data, "quarterturn"),
                        os.path.join(self.home, ".local", "share", "quarterturn")]
        if "--save-dir" in self.words:
            save = os.path.join(self.scratch, "save")
            self.expect(os.path.isdir(save) and os.listdir(save), f"nothing was saved in {save}")
            if not self.windowed:
                self.expect(f"Progress is kept in {os.path.realpath(save)}." in self.told,
                            "scripts/play did not say where progress is kept")
        elif not self.windowed:
            # The headless demo keeps nothing of the player's, and says where its save goes.
            for folder in kept_default:
                self.expect(not os.path.exists(folder), f"the demo wrote the player's {folder}")
            match = re.search(r"Progress is kept in (\S+) for this demo only", self.told)
            self.expect(match is not None, "scripts/play did not say where progress is kept")
            if match:
                self.expect(not os.path.exists(match.group(1)),
                            f"the demo's save {match.group(1)} was left behind")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", required=True, help="the quarterturn executable")
    parser.add_argument("--readme", default=os.path.join(ROOT, "README.md"))
    options = parser.parse_args()
    binary = os.path.abspath(options.binary)
    xvfb = shutil.which("xvfb-run")
    failed = 0
    for words, comment in examples(options.readme):
        shown = "scripts/play " + shlex.join(words)
        with tempfile.TemporaryDirectory(prefix="readme-example-") as scratch:
            example = Example(binary, words, comment, scratch)
            if example.windowed and not xvfb:
                print(f"skipped (needs a display, and there is no xvfb-run): {shown}")
                continue
            example.run(xvfb)
            if not example.problems:
                example.check()
            if example.problems:
                failed += 1
                print(f"FAILED: {shown}  # {comment}")
                for problem in example.problems:
                    print(f"  {problem}")
                last = [line[:300] for line in example.told.splitlines()[-6:]]
                print("  it printed:\n    " + "\n    ".join(last))
            else:
                print(f"ok: {shown}")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
