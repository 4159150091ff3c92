#!/usr/bin/env python3
"""Shows what a terminal emulator (pyte) makes of the bytes a program sent.

    AnsiScreen.py [--utf8] [--lines] FILE

FILE holds the bytes as they came over a connection: telnet commands are
taken out first (IAC IAC is a data 255), then the rest is fed to an 80x25
pyte screen, decoded as code page 437 or, with --utf8, as UTF-8. --lines
reads a tmux capture-pane -e instead (rows ending at LF). Prints the 25 rows
of glyphs, the 25 rows of attributes as PC attribute bytes (two hex digits
a cell: background, then foreground with bright as 8; bold counts as
bright, pyte's default colours as black; ".." for a blank, whose colours a
tmux capture does not keep), and the cursor: "cursor C,R" counted from 1,
or "cursor hidden".
"""
import re
import sys

import pyte

IAC, SB, SE = 255, 250, 240

# pyte's colour names in ANSI order, as PC colour numbers.
PC_OF_NAME = {"black": 0, "blue": 1, "green": 2, "cyan": 3, "red": 4, "magenta": 5,
              "brown": 6, "yellow": 6, "white": 7, "default": 0}
# xterm's first sixteen colours as pyte gives them for 38;5;N and 48;5;N.
XTERM16 = ["000000", "cd0000", "00cd00", "cdcd00", "0000ee", "cd00cd", "00cdcd", "e5e5e5",
           "7f7f7f", "ff0000", "00ff00", "ffff00", "5c5cff", "ff00ff", "00ffff", "ffffff"]
ANSI_TO_PC = [0, 4, 2, 6, 1, 5, 3, 7]


def without_telnet(data):
    out = bytearray()
    i = 0
    while i < len(data):
        b = data[i]
        if b != IAC:
            out.append(b)
            i += 1
            continue
        verb = data[i + 1] if i + 1 < len(data) else None
        if verb == IAC:
            out.append(IAC)
            i += 2
        elif verb is not None and 251 <= verb <= 254:
            i += 3
        elif verb == SB:
            end = data.find(bytes([IAC, SE]), i + 2)
            i = len(data) if end < 0 else end + 2
        else:
            i += 2
    return bytes(out)


def bright_as_bold(text):
    """A tmux capture gives bright foregrounds as colours 90 to 97, and a
    colour change does not end them: each foreground says its brightness."""
    def sgr(m):
        out = []
        for p in m.group(1).split(";"):
            if len(p) == 2 and p[0] == "9" and p[1] in "01234567":
                out += ["1", "3" + p[1]]
            elif len(p) == 2 and p[0] == "3" and p[1] in "01234567":
                out += ["22", p]
            else:
                out.append(p)
        return "\x1b[" + ";".join(out) + "m"
    return re.sub("\x1b\\[([0-9;]*)m", sgr, text)


def colour(name, default_fg):
    if name in PC_OF_NAME:
        return PC_OF_NAME[name], False
    if name.lower() in XTERM16:
        n = XTERM16.index(name.lower())
        return ANSI_TO_PC[n & 7], n >= 8
    return (7 if default_fg else 0), False


def main(argv):
    utf8 = "--utf8" in argv
    lines = "--lines" in argv
    path = [a for a in argv[1:] if not a.startswith("--")][0]
    data = open(path, "rb").read()
    if lines:
        data = data.rstrip(b"\n").replace(b"\n", b"\r\n")
    else:
        data = without_telnet(data)
    text = data.decode("utf-8" if utf8 or lines else "cp437", errors="replace")
    if lines:
        text = bright_as_bold(text)
    screen = pyte.Screen(80, 25)
    pyte.Stream(screen).feed(text)
    for y in range(25):
        print("".join(screen.buffer[y][x].data or " " for x in range(80)))
    for y in range(25):
        row = []
        for x in range(80):
            c = screen.buffer[y][x]
            if (c.data or " ") == " ":
                row.append("..")
                continue
            fg, bright = colour(c.fg, True)
            bg, _ = colour(c.bg, False)
            if c.fg == "default":
                fg = 0
            if c.bold or bright:
                fg |= 8
            row.append("%X%X" % (bg, fg))
        print("".join(row))
    if screen.cursor.hidden:
        print("cursor hidden")
    else:
        print("cursor %d,%d" % (screen.cursor.x + 1, screen.cursor.y + 1))


if __name__ == "__main__":
    main(sys.argv)
