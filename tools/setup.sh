#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Quorl needs.
# Idempotent: only packages that are missing are fetched.
set -euo pipefail

# clang: tools/run.sh and tools/test.sh compile with it when it is present (GCC stays the
# fallback); it builds this tree in well under half of GCC's CPU time.
BUILD_PACKAGES=(
  cmake ninja-build g++ clang pkg-config ccache mold
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev libqt6svg6 qt6-qpa-plugins
  libgl-dev libxkbcommon-dev
  zlib1g-dev libminizip-dev libtiff-dev libgeotiff-dev libshp-dev libpugixml-dev libexpat1-dev
  libgeographiclib-dev libproj-dev libusb-1.0-0-dev
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)
# famfamfam-flag-png: the small national flags (public domain) beside AIS labels; the program
# draws labels without them when they are missing.
RUN_PACKAGES=(
  xauth fonts-dejavu-core famfamfam-flag-png
)
# gdb: the test watchdog writes the stacks of a test that hangs. openbox, x11-utils (xprop) and
# xdotool: a test starts a window manager on Xvfb and clicks the main window under it;
# x11-xserver-utils (xrandr): a test gives that display two monitors.
TEST_PACKAGES=(
  locales gpsd-clients gpsbabel geographiclib-tools proj-bin proj-data
  libxml2-utils zip unzip gzip imagemagick poppler-utils gdal-bin geotiff-bin sqlite3
  xvfb openbox x11-utils x11-xserver-utils xdotool python3 python3-shapely socat libboost-dev python3-ezdxf ffmpeg gdb
)
# Only tools/fuzz.sh needs these: clang with libFuzzer and the sanitizer runtimes.
FUZZ_PACKAGES=(
  clang libclang-rt-dev
)

wanted=("${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}")
if [ "${1:-}" = "--tests" ]; then wanted+=("${TEST_PACKAGES[@]}"); fi
if [ "${1:-}" = "--fuzz" ]; then wanted+=("${FUZZ_PACKAGES[@]}"); fi

missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The locale test proves numbers never follow the user's locale; it needs a German locale.
if [ "${1:-}" = "--tests" ] && ! locale -a 2>/dev/null | grep -qi '^de_DE.utf8$'; then
  if [ -f /etc/locale.gen ]; then
    $SUDO sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen >/dev/null || true
  fi
fi
exit 0
