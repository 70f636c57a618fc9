#!/usr/bin/env bash
# The asset stage: installs the asset tools (scripts/deps.sh assets), rebuilds every asset from its
# sources into a scratch folder and fails unless the result equals the committed Resources/ byte for
# byte. About half a minute on a desktop; `tools/assets/check.sh --twice` also proves two runs agree.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh assets
tools/assets/check.sh
