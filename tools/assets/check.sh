#!/usr/bin/env bash
# Proves the committed assets can be rebuilt: regenerates every asset into a scratch folder and
# reports any file that differs from, or is missing in, or is extra to the committed Resources/.
# With --twice it builds a second time and also reports files whose bytes differ between the two
# runs (a generator that does not repeat itself).
# Usage: tools/assets/check.sh [--twice]      exit 0 when clean
# Needs what `scripts/deps.sh assets` installs.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
twice=no
case "${1:-}" in
  "") ;;
  --twice) twice=yes ;;
  *) echo "usage: tools/assets/check.sh [--twice]" >&2; exit 2 ;;
esac
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
sums() { (cd "$1" && find ipadhd ipadhd_cn -type f | LC_ALL=C sort | xargs md5sum); }
status=0
"$here/build.sh" "$scratch/a" >/dev/null
if [ $twice = yes ]; then
  "$here/build.sh" "$scratch/b" >/dev/null
  if ! diff <(sums "$scratch/a") <(sums "$scratch/b") >"$scratch/repeat.diff"; then
    echo "assets: two runs differ:"; grep '^[<>]' "$scratch/repeat.diff" | awk '{print "  " $3}' | sort -u; status=1
  fi
fi
if ! diff <(sums "$scratch/a") <(sums "$root/Resources") >"$scratch/stale.diff"; then
  echo "assets: committed Resources/ differ from a fresh build (run tools/assets/build.sh and commit):"
  grep '^[<>]' "$scratch/stale.diff" | awk '{print "  " $3}' | sort -u; status=1
fi
[ $status -eq 0 ] && echo "assets: Resources/ rebuilds byte for byte$([ $twice = yes ] && echo ', and twice the same')"
exit $status
