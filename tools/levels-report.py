#!/usr/bin/env python3
"""Plays every built-in level with the autoplay bot and writes the difficulty report.

    python3 tools/levels-report.py [--games 200] [--seed 1] [--jobs N] [--cli build/glint-cli]

Writes docs/levels.md (a table of every level: goal, moves and the bot's figures),
docs/levels-winrate.png (win rate by level number, with the 10 % and 70 % marks) and
docs/levels.json (the autoplay report itself; --from-json docs/levels.json redraws without playing). The figures
come from `glint-cli autoplay --all --json`; the same seed gives the same wins and stars.
--check exits 1 when a level misses the targets: every level won in at least 10 % of the games,
the first ten in at least 70 %.
"""
import argparse
import json
import os
import struct
import subprocess
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
DOCS = os.path.join(ROOT, "docs")
TABLE = os.path.join(DOCS, "levels.md")
CHART = os.path.join(DOCS, "levels-winrate.png")
RAW = os.path.join(DOCS, "levels.json")

VERBS = {0: "collect", 1: "break", 2: "break", 3: "free", 4: "bring down", 5: "break", 6: "catch"}
NAMES = {1002: ("treasure", "treasures"), 1003: ("stone", "stones"), 1004: ("bird", "birds"),
         1005: ("cookie block", "cookie blocks"), 4002: ("ice tile", "ice tiles"), 4003: ("bubble", "bubbles"),
         3002: ("column special", "column specials"), 3003: ("row special", "row specials"),
         3004: ("cross", "crosses"), 3005: ("wild card", "wild cards")}
ALL_LEVELS = 0.10
FIRST_TEN = 0.70


def goal_text(level):
    """The level's goal in words: "collect 15 of colour 2, 15 of colour 4", "free 5 birds"."""
    pairs = level["goals"]
    parts = []
    for code, count in zip(pairs[0::2], pairs[1::2]):
        if 1 <= code <= 6:
            parts.append(f"{count} of colour {code}")
        else:
            one, many = NAMES.get(code, (str(code), str(code)))
            parts.append(f"{count} {one if count == 1 else many}")
    verb = VERBS.get(level["type"], "play")
    return f"{verb} " + ", ".join(parts) if parts else verb


# --- a small PNG chart, drawn by hand (no plotting library needed) ---------------------------------

GLYPHS = {  # 3 x 5 digits and a few marks, one string per row
    "0": ["###", "#.#", "#.#", "#.#", "###"], "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["###", "..#", "###", "#..", "###"], "3": ["###", "..#", ".##", "..#", "###"],
    "4": ["#.#", "#.#", "###", "..#", "..#"], "5": ["###", "#..", "###", "..#", "###"],
    "6": ["###", "#..", "###", "#.#", "###"], "7": ["###", "..#", ".#.", ".#.", ".#."],
    "8": ["###", "#.#", "###", "#.#", "###"], "9": ["###", "#.#", "###", "..#", "###"],
    "%": ["#.#", "..#", ".#.", "#..", "#.#"],
}


class Canvas:
    def __init__(self, width, height, colour):
        self.w, self.h = width, height
        self.px = [bytearray(bytes(colour) * width) for _ in range(height)]

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(self.h, y1)):
            row = self.px[y]
            for x in range(max(0, x0), min(self.w, x1)):
                row[3 * x:3 * x + 3] = bytes(colour)

    def text(self, x, y, text, colour, scale=3):
        for ch in text:
            glyph = GLYPHS.get(ch)
            if glyph:
                for gy, line in enumerate(glyph):
                    for gx, on in enumerate(line):
                        if on == "#":
                            self.rect(x + gx * scale, y + gy * scale, x + (gx + 1) * scale, y + (gy + 1) * scale, colour)
            x += 4 * scale

    def png(self):
        raw = b"".join(b"\x00" + bytes(row) for row in self.px)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def draw_chart(levels):
    left, right, top, bottom = 90, 30, 30, 70
    bar, gap = 14, 4
    width = left + right + len(levels) * (bar + gap)
    height = 460
    plot = height - top - bottom
    c = Canvas(width, height, (255, 255, 255))
    grey, dark, red, green = (225, 225, 225), (60, 60, 60), (200, 60, 60), (60, 150, 80)
    for pct in (0, 10, 25, 50, 70, 100):
        y = top + plot - int(plot * pct / 100)
        colour = red if pct == 10 else green if pct == 70 else grey
        c.rect(left, y, width - right, y + (2 if pct in (10, 70) else 1), colour)
        label = f"{pct}%"
        c.text(left - 12 - len(label) * 12, y - 7, label, dark)
    for i, level in enumerate(levels):
        x = left + i * (bar + gap) + gap // 2
        rate = level["winRate"]
        y = top + plot - int(round(plot * rate))
        colour = (70, 110, 200) if level["level"] > 10 else (120, 90, 200)
        c.rect(x, y, x + bar, top + plot, colour)
        low = top + plot - int(round(plot * level["winLow"]))
        high = top + plot - int(round(plot * level["winHigh"]))
        c.rect(x + bar // 2, high, x + bar // 2 + 1, low, dark)
        if level["level"] % 10 == 0 or level["level"] == 1:
            label = str(level["level"])
            c.text(x + bar // 2 - len(label) * 6, top + plot + 14, label, dark)
    c.rect(left, top + plot, width - right, top + plot + 2, dark)
    c.rect(left, top, left + 2, top + plot, dark)
    return c.png()


# --- the report -------------------------------------------------------------------------------------

def write_table(report, games, seed):
    lines = [
        "# Level difficulty",
        "",
        f"The autoplay bot (`glint-cli autoplay --all --games {games} --seed {seed} --json`) played every",
        "built-in level; `python3 tools/levels-report.py` writes this page and the chart. The bot sees only",
        "what a player sees and picks the swap that does most for the goal (see Classes/tools/AutoplayBot.h).",
        "",
        "Targets: every level won in at least 10 % of the games, the first ten in at least 70 %, and a",
        "win rate that falls over the set with a few easier levels between the hard ones.",
        "",
        "![Win rate by level](levels-winrate.png)",
        "",
        "Win rate by level number; the bars' lines are the 95 % intervals, the red line is 10 %, the green",
        "line 70 %.",
        "",
        "Every level's start board (`./play.sh --contact-sheet --screenshot FILE --size 810x1440 --after 0.5`,",
        "then `python3 tools/png-palette.py FILE docs/levels-sheet.png`; a `?` marks a gem of a colour drawn",
        "at random when the level starts; see docs/level-design.md):",
        "",
        "![Start boards of every level](levels-sheet.png)",
        "",
        "Columns: *win %* with its 95 % interval (Wilson); *stars* counts the games ending with 0, 1, 2 and",
        "3 stars (a lost game has none); *best 5 %* is the fewest moves left among the best 5 % of wins;",
        "*shuffles* the board rearrangements per game; *ms* the wall time per game of one worker.",
        "",
        "| level | goal | moves | games | wins | win % | 95 % interval | stars 0/1/2/3 | mean score | best 5 % | shuffles | ms |",
        "|---:|---|---:|---:|---:|---:|---|---|---:|---:|---:|---:|",
    ]
    for lv in report["levels"]:
        stars = "/".join(str(s) for s in lv["stars"])
        best = lv["bestMovesLeft"] if lv["bestMovesLeft"] >= 0 else "–"
        lines.append(
            f"| {lv['level']} | {goal_text(lv)} | {lv['moves']} | {lv['games']} | {lv['wins']} | "
            f"{lv['winRate'] * 100:.1f} | {lv['winLow'] * 100:.1f}–{lv['winHigh'] * 100:.1f} | {stars} | "
            f"{lv['meanScore']:.0f} | {best} | {lv['rearrangementsPerGame']:.2f} | {lv['msPerGame']:.0f} |")
    total_games = sum(lv["games"] for lv in report["levels"])
    mean_ms = sum(lv["msPerGame"] * lv["games"] for lv in report["levels"]) / max(1, total_games)
    lines += ["", f"{total_games} games in all, {mean_ms:.0f} ms per game on average.", ""]
    with open(TABLE, "w", encoding="utf-8") as out:
        out.write("\n".join(lines))


def misses(report):
    found = []
    for lv in report["levels"]:
        target = FIRST_TEN if lv["level"] <= 10 else ALL_LEVELS
        if lv["winRate"] < target:
            found.append(f"level {lv['level']}: won {lv['winRate'] * 100:.1f} % of the games, target {target * 100:.0f} %")
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--games", type=int, default=200)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--cli", default=os.path.join(ROOT, "build", "glint-cli"))
    parser.add_argument("--from-json", help="use a saved `autoplay --json` report instead of playing")
    parser.add_argument("--check", action="store_true", help="exit 1 when a level misses the targets")
    args = parser.parse_args()

    if args.from_json:
        with open(args.from_json, encoding="utf-8") as f:
            report = json.load(f)
    else:
        if not os.access(args.cli, os.X_OK):
            sys.exit(f"levels-report: no glint-cli at {args.cli} (build it, or pass --cli)")
        command = [args.cli, "autoplay", "--all", "--games", str(args.games), "--seed", str(args.seed),
                   "--jobs", str(args.jobs), "--json"]
        done = subprocess.run(command, stdout=subprocess.PIPE, text=True)
        if done.returncode not in (0, 1) or not done.stdout.strip():
            sys.exit(f"levels-report: {' '.join(command)} failed with status {done.returncode}")
        report = json.loads(done.stdout)
    os.makedirs(DOCS, exist_ok=True)
    if not args.from_json or os.path.abspath(args.from_json) != RAW:
        with open(RAW, "w", encoding="utf-8") as out:
            json.dump(report, out, indent=1)
            out.write("\n")
    write_table(report, report.get("gamesPerLevel", args.games), report.get("seed", args.seed))
    with open(CHART, "wb") as out:
        out.write(draw_chart(report["levels"]))
    found = misses(report)
    for line in found:
        print(line)
    print(f"wrote {os.path.relpath(TABLE, ROOT)}, {os.path.relpath(CHART, ROOT)} and {os.path.relpath(RAW, ROOT)}")
    if args.check and found:
        sys.exit(1)


if __name__ == "__main__":
    main()
