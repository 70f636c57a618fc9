#!/usr/bin/env bash
# Regenerates every asset twice into scratch folders and reports
#   - any file whose bytes differ between the two runs (the generators must repeat exactly), and
#   - any file that differs from, or is missing in, the committed Resources/ (stale assets).
# Usage: tools/assets/check.sh      exit 0 when both are clean
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
"$here/build.sh" "$scratch/a" >/dev/null
"$here/build.sh" "$scratch/b" >/dev/null
sums() { (cd "$1" && find ipadhd ipadhd_cn -type f | LC_ALL=C sort | xargs md5sum); }
status=0
if ! diff <(sums "$scratch/a") <(sums "$scratch/b") >"$scratch/repeat.diff"; then
  echo "assets: two runs differ:"; grep '^[<>]' "$scratch/repeat.diff" | awk '{print "  " $3}' | sort -u; status=1
fi
if ! diff <(sums "$scratch/a") <(sums "$root/Resources") >"$scratch/stale.diff"; then
  echo "assets: committed Resources/ differ from a fresh build (run tools/assets/build.sh):"
  grep '^[<>]' "$scratch/stale.diff" | awk '{print "  " $3}' | sort -u; status=1
fi
[ $status -eq 0 ] && echo "assets: repeatable, and Resources/ is up to date"
exit $status
