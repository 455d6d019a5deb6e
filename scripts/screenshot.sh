#!/usr/bin/env bash
# Photographs the shared user interface: builds the gallery program and runs
# it under Xvfb, which writes one PNG per scene and theme into build/screens/
# (message dialog, message box, image file dialog, widget set, graphics window
# with an image and coloured regions, the listing of an example program,
# a listing with an invalid line and its tool tip;
# light and dark), and the main window after a first start and after a
# restart that restored a changed layout, with an example program open,
# the operator window with a composed threshold call, after running an
# example that shows an image and its regions, the exception box of a
# failing operator, and the variable window during a step through an example.
set -euo pipefail
cd "$(dirname "$0")/.."

PRESET="${PRESET:-default}"
BUILD_DIR="build/${PRESET}"
OUT_DIR="${1:-build/screens}"

if [ ! -f "${BUILD_DIR}/build.ninja" ]; then
  cmake --preset "${PRESET}"
fi
cmake --build --preset "${PRESET}" -j3 --target zephrel_gallery zephrel_mainwnd_shots zephrel_varwnd_shots

mkdir -p "${OUT_DIR}"
xvfb-run -a -s "-screen 0 1600x1000x24" "${BUILD_DIR}/bin/zephrel_gallery" "${OUT_DIR}"
xvfb-run -a -s "-screen 0 1600x1000x24" "${BUILD_DIR}/bin/zephrel_mainwnd_shots" "${OUT_DIR}"
xvfb-run -a -s "-screen 0 1600x1000x24" "${BUILD_DIR}/bin/zephrel_varwnd_shots" "${OUT_DIR}"
echo "screenshot: pictures in ${OUT_DIR}/"
