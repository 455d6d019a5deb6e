#!/usr/bin/env bash
# Installs the dependencies, builds the program and starts it; under Xvfb
# when there is no display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default
program="build/default/bin/zephrel"
if [ ! -x "$program" ]; then
  echo "run: everything is built; the program's entry point does not exist yet."
  exit 0
fi
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a "$program" "$@"
fi
exec "$program" "$@"
