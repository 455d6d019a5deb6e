#!/usr/bin/env bash
# Installs the dependencies, builds the program and starts it with the
# given arguments (try --help). Without a display the program reports on
# the console.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default -j3
exec build/default/bin/zephrel "$@"
