#!/usr/bin/env bash
# Installs the dependencies, builds the program and starts it with the
# given arguments (try --help). Without a display it runs on a virtual one
# (Xvfb), where the main window opens unseen.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default -j3
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" build/default/bin/zephrel "$@"
fi
exec build/default/bin/zephrel "$@"
