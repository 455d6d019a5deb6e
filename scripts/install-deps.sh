#!/usr/bin/env bash
# Installs every Debian package the project builds, tests or runs with.
# Safe to run more than once: packages already present are skipped.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config git bison flex
  clang libclang-rt-14-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth libx11-dev
  # user interface
  qtbase5-dev qtbase5-dev-tools libqt5svg5-dev qttools5-dev qttools5-dev-tools
  qtwebengine5-dev libqt-advanced-docking-system-dev
  # light and dark icon sets of the interface
  breeze-icon-theme
  # engine and services
  libxml2-dev libxslt1-dev libclucene-dev libcmark-gfm-dev
  libcmark-gfm-extensions-dev libmstch-dev llvm-14-dev libthrift-dev
  thrift-compiler libboost-dev libboost-filesystem-dev libboost-system-dev
  zlib1g-dev libopencv-dev libpcre2-dev
  # library windows, the log, exported C# checks, LLVM IR tests, locales
  libcairo2-dev libfontconfig-dev fonts-dejavu-core libspdlog-dev mono-mcs
  llvm-14-tools locales
  # sample photographs for the image directories
  opencv-doc
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
else
  echo "install-deps: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A locale with a decimal comma: the tests check that numbers are written
# with a point whatever the user's locale says.
LOCALE_NAME="de_DE.UTF-8"
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "install-deps: generating locale $LOCALE_NAME"
  if [ -f /etc/locale.gen ] && grep -q "^# *$LOCALE_NAME UTF-8" /etc/locale.gen; then
    $SUDO sed -i "s/^# *$LOCALE_NAME UTF-8/$LOCALE_NAME UTF-8/" /etc/locale.gen
  elif ! grep -q "^$LOCALE_NAME UTF-8" /etc/locale.gen 2>/dev/null; then
    echo "$LOCALE_NAME UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO locale-gen >/dev/null
fi
