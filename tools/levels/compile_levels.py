#!/usr/bin/env python3
"""Turns the level maps of tools/levels/levels.txt into the built-in level table of the game.

    python3 tools/levels/compile_levels.py            writes Classes/level/BuiltinLevelTable.cpp
    python3 tools/levels/compile_levels.py --check    exits 1 when that file is not up to date
    python3 tools/levels/compile_levels.py --lines    prints the level lines, one a line
    python3 tools/levels/compile_levels.py --summary  prints length and make-up of every level

    python3 tools/levels/compile_levels.py --source scratch.txt --lines
                                                      a scratch map: any level numbers, each once

The format of levels.txt is described at the top of that file. The tool checks the map grammar;
the rules a finished level must follow are checked by `glint-cli check --maps FILE` and the level
tests. The game reads the same maps itself (`glint-cli check|play|autoplay --maps FILE`).
"""
import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SOURCE = os.path.join(HERE, "levels.txt")
TARGET = os.path.join(ROOT, "Classes", "level", "BuiltinLevelTable.cpp")
BOARD = 9

GOALS = {"collect": 0, "bubble": 1, "ice": 2, "egg": 3, "bring": 4, "stone": 5, "monster": 6}
PIECES = {"o": "1001_0_3001", "-": "1000", "T": "1002", "S": "1003", "B": "1004", "C": "1005"}
SPECIALS = {"|": 3002, "=": 3003, "+": 3004}
COVERS = {"i": 2003, "w": 2004, "k": 2005}
TOKEN = re.compile(r"^(~|\^[1-9])?(\*|[o1-6][|=+]?|[-TSBC])((?:[iwk][1-9])*)$")
HEADER = re.compile(r"^level\s+(\d+)\s+(.*)$")


class LevelError(Exception):
    pass


def cell_string(token, where):
    m = TOKEN.match(token)
    if not m:
        raise LevelError(f"{where}: cell token '{token}' is not in the legend")
    ground_mark, piece, covers = m.groups()
    if not ground_mark:
        ground = "0"
    elif ground_mark == "~":
        ground = "4003_1"
    else:
        ground = f"4002_{ground_mark[1]}"
    if piece == "*":
        part = "1001_0_3005"
    elif piece[0] in "o123456":
        colour = 0 if piece[0] == "o" else int(piece[0])
        magic = SPECIALS.get(piece[1:], 3001)
        part = f"1001_{colour}_{magic}"
    else:
        part = PIECES[piece]
    text = f"{ground},{part}"
    if covers:
        text += "," + "&".join(f"{COVERS[c]}_{n}" for c, n in re.findall(r"([iwk])([1-9])", covers))
    return text


def parse_header(rest, where):
    fields = rest.split()
    if len(fields) % 2:
        raise LevelError(f"{where}: header needs 'name value' pairs")
    values = dict(zip(fields[0::2], fields[1::2]))
    for name in ("moves", "gems", "stones", "goal"):
        if name not in values:
            raise LevelError(f"{where}: header lacks '{name}'")
    unknown = set(values) - {"moves", "gems", "stones", "goal", "collect", "fill", "drop", "belts"}
    if unknown:
        raise LevelError(f"{where}: unknown header field(s) {sorted(unknown)}")
    if values["goal"] not in GOALS:
        raise LevelError(f"{where}: unknown goal '{values['goal']}'")
    collect = []
    if "collect" in values:
        for pair in values["collect"].split(","):
            code, _, count = pair.partition(":")
            if not (code.isdigit() and count.isdigit()):
                raise LevelError(f"{where}: collect pair '{pair}' is not code:count")
            collect += [int(code), int(count)]
    return values, collect


def level_line(number, values, collect, rows):
    cells = {}
    for i, tokens in enumerate(rows):
        row = BOARD - 1 - i
        for col, token in enumerate(tokens):
            if token != ".":
                cells[row * BOARD + col] = cell_string(token, f"level {number} row {row} col {col}")
    if not cells:
        raise LevelError(f"level {number}: the board has no cell")
    top = max(cells) // BOARD
    bottom = min(cells) // BOARD
    items = [f"LEVEL:{number}", f"MOVE:{values['moves']}", f"GEM:{values['gems']}",
             f"STONE:{values['stones']}", f"TYPE:{GOALS[values['goal']]}"]
    if collect:
        items.append("COLLECT:" + ",".join(str(n) for n in collect))
    items.append("POSITIONS:" + ";".join(f"{h}={cells[h]}" for h in sorted(cells)))
    items.append("FILLFROM:" + values.get("fill", ",".join(str(h) for h in sorted(cells) if h // BOARD == top)))
    items.append("DROPTO:" + values.get("drop", ",".join(str(h) for h in sorted(cells) if h // BOARD == bottom)))
    if "belts" in values:
        items.append("BELTS:" + values["belts"])
    return "<>".join(items)


def read_levels(path, numbered_from_one=True):
    levels = []
    current = None
    with open(path, encoding="ascii") as f:
        for lineno, raw in enumerate(f, 1):
            text = raw.split("#", 1)[0].strip()
            if not text:
                continue
            where = f"{os.path.basename(path)}:{lineno}"
            header = HEADER.match(text)
            if header:
                if current and len(current[3]) != BOARD:
                    raise LevelError(f"level {current[0]}: board has {len(current[3])} rows, not {BOARD}")
                values, collect = parse_header(header.group(2), where)
                current = (int(header.group(1)), values, collect, [])
                levels.append(current)
                continue
            if current is None:
                raise LevelError(f"{where}: board row before the first 'level' header")
            tokens = text.split()
            if len(tokens) != BOARD:
                raise LevelError(f"{where}: a board row needs {BOARD} cells, found {len(tokens)}")
            if len(current[3]) == BOARD:
                raise LevelError(f"{where}: level {current[0]} has more than {BOARD} rows")
            current[3].append(tokens)
    if current and len(current[3]) != BOARD:
        raise LevelError(f"level {current[0]}: board has {len(current[3])} rows, not {BOARD}")
    numbers = [lv[0] for lv in levels]
    twice = sorted({n for n in numbers if numbers.count(n) > 1})
    if twice:
        raise LevelError(f"level(s) {twice} given more than once")
    if numbered_from_one and numbers != list(range(1, len(levels) + 1)):
        raise LevelError("the built-in levels must be numbered 1, 2, 3, ... in order")
    return [(n, level_line(n, v, c, r)) for n, v, c, r in levels]


def table_source(lines):
    out = ["// Generated by tools/levels/compile_levels.py from tools/levels/levels.txt; do not edit.",
           "// Regenerate with: python3 tools/levels/compile_levels.py",
           '#include "level/BuiltinLevels.h"',
           "",
           "const std::vector<newLevelInfo>& BuiltinLevels::table() {",
           "    static const std::vector<newLevelInfo> levels = {"]
    out += [f'        {{{n}, "{line}"}},' for n, line in lines]
    out += ["    };", "    return levels;", "}", ""]
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", default=SOURCE)
    parser.add_argument("--output", default=TARGET)
    mode = parser.add_mutually_exclusive_group()
    mode.add_argument("--check", action="store_true", help="exit 1 when the output is not up to date")
    mode.add_argument("--lines", action="store_true", help="print the level lines")
    mode.add_argument("--summary", action="store_true", help="print length and make-up per level")
    args = parser.parse_args()
    try:
        # Only the built-in table must run 1, 2, 3, ...; a scratch map printed as lines may not.
        lines = read_levels(args.source, numbered_from_one=not (args.lines or args.summary))
    except (LevelError, OSError) as e:
        print(f"compile_levels: {e}", file=sys.stderr)
        return 2
    if args.lines:
        for _, line in lines:
            print(line)
        return 0
    if args.summary:
        for n, line in lines:
            f = dict(item.split(":", 1) for item in line.split("<>"))
            print(f"{n:3} len {len(line):5} type {f['TYPE']} gem {f['GEM']} stone {f['STONE']} "
                  f"moves {f['MOVE']:>3} cells {f['POSITIONS'].count('=')}")
        return 0
    source = table_source(lines)
    if args.check:
        try:
            with open(args.output, encoding="utf-8") as f:
                current = f.read()
        except OSError:
            current = None
        if current != source:
            print(f"compile_levels: {args.output} is not up to date with {args.source}", file=sys.stderr)
            return 1
        return 0
    with open(args.output, "w", encoding="utf-8") as f:
        f.write(source)
    return 0


if __name__ == "__main__":
    sys.exit(main())
