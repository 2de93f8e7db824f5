"""A large program for the monkey: the stock count's lines, copied with their
labels and jumps renamed until the program has the lines asked for."""

import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLE = os.path.join(HERE, "..", "examples", "stocktake.app")

BEEP = ("BEGIN Function\n   Label                    = %s\n   BEGIN Beep\n"
        "      Intensity                = 51\n      Note                     = 52\n"
        "      Period                   = 49\n   END\nEND\n")


def _blocks(text):
    """The text before the first line, and the line blocks."""
    lines = text.replace("\r\n", "\n").splitlines(keepends=True)
    first = next(i for i, l in enumerate(lines) if l.startswith("BEGIN Function"))
    blocks, current = [], []
    for line in lines[first:]:
        current.append(line)
        if line.rstrip("\n") == "END":
            blocks.append("".join(current))
            current = []
    return "".join(lines[:first]), blocks


def program(line_count):
    with open(SAMPLE, encoding="latin-1") as f:
        head, blocks = _blocks(f.read())
    out, n, copy = [head], 0, 0
    # The line's own label (three spaces in) and its jumps; not the prompts.
    rename = re.compile(r"^(   Label +=|      JumpTo\w* +=) (\S+)$", re.M)
    while n + len(blocks) <= line_count:
        for b in blocks:
            if copy and b.startswith("BEGIN Function"):
                b = rename.sub(lambda m: "%s %s%d" % (m.group(1), m.group(2), copy), b)
            out.append(b)
        n += len(blocks)
        copy += 1
    while n < line_count:
        out.append(BEEP % ("Fill%d" % n))
        n += 1
    return "".join(out)


if __name__ == "__main__":
    import sys
    sys.stdout.write(program(int(sys.argv[1]) if len(sys.argv) > 1 else 1200))
