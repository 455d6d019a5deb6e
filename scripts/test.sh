#!/usr/bin/env bash
# Installs the dependencies, builds everything with the given preset
# (default: "default") and runs all tests. Exits non-zero when a test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash scripts/install-deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset"
