#!/usr/bin/env bash
# Both programs answer --help and --version, and refuse what they do not know: one line naming it,
# the usage, exit status 2, and the game never starts (no window is asked for: DISPLAY is unset).
# Usage: command-lines.sh GLINT GLINT_CLI
set -uo pipefail
glint=$1 cli=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export GLINT_DATA_DIR="$work/data"
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
failed=0

# expect STATUS PATTERN PROGRAM ARGS...: the run ends with STATUS and its output matches PATTERN.
expect() {
    local status=$1 pattern=$2
    shift 2
    "$@" > "$work/out" 2>&1
    local got=$?
    if [ "$got" -ne "$status" ] || ! grep -qE -- "$pattern" "$work/out"; then
        echo "FAIL: $* ended $got (wanted $status) with:" >&2
        head -5 "$work/out" >&2
        failed=1
    fi
}

expect 0 '^glint \(Glint Cascade\) [0-9]+\.[0-9]+\.[0-9]+$' "$glint" --version
expect 0 '^usage: glint \[options\]' "$glint" --help
expect 0 '--level N' "$glint" -h
expect 2 '^glint: unknown option "--bogus"$' "$glint" --bogus
expect 2 '^usage: glint' "$glint" --headless --after 1 --bogus=3
expect 2 '^glint: unexpected argument "stray"$' "$glint" stray
expect 2 '^glint: --size wants' "$glint" --size 10x10
expect 1 'no display to open a window on' "$glint"

expect 0 '^glint-cli \(Glint Cascade\) [0-9]+\.[0-9]+\.[0-9]+$' "$cli" --version
expect 0 'Subcommands:' "$cli" --help
expect 0 'usage: glint-cli play' "$cli" play --help
expect 0 '^LEVEL:3<>' "$cli" level 3
expect 2 '^glint-cli: unknown command "bogus"$' "$cli" bogus
expect 2 '^glint-cli: unknown option "--bogus"$' "$cli" --bogus
expect 2 'glint-cli soak' "$cli" --bogus
expect 2 '^glint-cli: no command given$' "$cli"
expect 2 'unknown argument "--bogus"' "$cli" play --level 1 --bogus
[ "$failed" -eq 0 ] && echo "command lines: every answer as expected"
exit "$failed"
