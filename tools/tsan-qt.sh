#!/usr/bin/env bash
# Builds QtCore (and, on request, QtNetwork) with ThreadSanitizer from Debian's qt6-base source
# package, so that a ThreadSanitizer run of the tests can see Qt's own locks and event queue.
#
# Debian's Qt is not built for ThreadSanitizer: its QMutex, QWaitCondition and event queue
# synchronise through futexes the tool cannot see, so every hand-off Qt orders (a message posted
# by an input thread and handled on the main thread, a pool thread's result) is reported as a
# race. QtCore built with -fsanitize=thread annotates its futexes and mutexes for the tool.
#
# The library keeps the version and the features that change what QtCore exports (glib, icu,
# pcre2, double-conversion, libb2, zstd) as Debian has them, and Debian's install folders (so
# plugins are found where Debian put them): Debian's libQt6Gui, libQt6Widgets and the platform
# plugins load against it unchanged. Its version must be the one installed (dpkg -l libqt6core6).
#
# Usage: tools/tsan-qt.sh [-j jobs] [-o folder] [-m "Core Network"] [qt6-base_*.dsc]
#   Without a .dsc the source is fetched with `apt-get source qt6-base` (deb-src must be
#   configured). The build goes to <folder> (default: /tmp/qt-tsan); the libraries end up in
#   <folder>/build/lib/<multiarch> (x86_64-linux-gnu on a PC), Debian's layout. Configuring
#   takes a minute or two and building QtCore about 25 minutes on 3 cores. Then run the tests
#   against it:
#     tools/sanitize.sh -t -q <folder>/build/lib/x86_64-linux-gnu -j 3
#   which checks that the test programs load it (by hand: LD_LIBRARY_PATH=<that folder> ldd
#   build-tsan/app/app_tests | grep Qt6Core).
# The packages it needs to configure QtCore are installed with apt when missing. QtNetwork
# (-m "Core Network") is built without libproxy and SCTP, which Debian's has: the proxy lookup
# then reads the environment only, and the SCTP classes, which Quorl does not use, are missing.
# Nothing else of Qt is needed: Qt 6.4's QtCore annotates its QMutex and futex waits for the
# tool itself (qtsan_impl.h) once built with -fsanitize=thread.
set -euo pipefail

jobs=2
out=/tmp/qt-tsan
modules="Core"
while getopts "j:o:m:" opt; do
  case $opt in
    j) jobs=$OPTARG ;;
    o) out=$OPTARG ;;
    m) modules=$OPTARG ;;
    *) echo "usage: $0 [-j jobs] [-o folder] [-m modules] [qt6-base_*.dsc]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
dsc=${1:-}

needed="dpkg-dev cmake ninja-build g++ libglib2.0-dev libicu-dev libpcre2-dev libdouble-conversion-dev
        libb2-dev zlib1g-dev libzstd-dev libssl-dev"
missing=""
for p in $needed; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  apt-get install -y --no-install-recommends $missing
fi

mkdir -p "$out"
out=$(cd "$out" && pwd)
if [ ! -d "$out/src" ]; then
  if [ -n "$dsc" ]; then
    dpkg-source -x "$(realpath "$dsc")" "$out/src"
  else
    (cd "$out" && apt-get source --download-only qt6-base)
    dpkg-source -x "$(ls "$out"/qt6-base_*.dsc | head -n 1)" "$out/src"
  fi
fi

installed=$(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null || true)
source=$(cd "$out/src" && dpkg-parsechangelog -S Version)
if [ "$installed" != "$source" ]; then
  echo "warning: the source is qt6-base $source, the installed libqt6core6 is ${installed:-none};" \
       "Debian's Qt libraries only load against a QtCore of their own version" >&2
fi

arch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
# Debian's folders (debian/rules), and its choices for the features QtCore exports through;
# Gui, Widgets, D-Bus, SQL and the test library are taken from Debian's packages instead.
cmake -S "$out/src" -B "$out/build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ \
  -DFEATURE_sanitize_thread=ON -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DINSTALL_BINDIR=lib/qt6/bin -DINSTALL_LIBDIR="lib/$arch" \
  -DINSTALL_LIBEXECDIR=lib/qt6/libexec -DINSTALL_ARCHDATADIR="lib/$arch/qt6" \
  -DINSTALL_DATADIR=share/qt6 -DINSTALL_DOCDIR=share/qt6/doc -DINSTALL_SYSCONFDIR=/etc/xdg \
  -DINSTALL_INCLUDEDIR="include/$arch/qt6" -DINSTALL_MKSPECSDIR="lib/$arch/qt6/mkspecs" \
  -DFEATURE_mimetype_database=OFF -DFEATURE_doubleconversion=ON -DFEATURE_system_doubleconversion=ON \
  -DFEATURE_glib=ON -DFEATURE_icu=ON -DFEATURE_pcre2=ON -DFEATURE_system_pcre2=ON \
  -DFEATURE_system_zlib=ON -DFEATURE_system_libb2=ON -DFEATURE_zstd=ON \
  -DFEATURE_journald=OFF -DFEATURE_lttng=OFF -DFEATURE_rpath=OFF -DFEATURE_relocatable=OFF \
  -DFEATURE_gui=OFF -DFEATURE_widgets=OFF -DFEATURE_dbus=OFF -DFEATURE_sql=OFF \
  -DFEATURE_testlib=OFF -DFEATURE_printsupport=OFF \
  -DFEATURE_network=ON -DFEATURE_ssl=ON -DFEATURE_libproxy=OFF -DFEATURE_system_proxies=ON \
  -DFEATURE_sctp=OFF
# shellcheck disable=SC2086
ninja -C "$out/build" -j "$jobs" $modules

lib="$out/build/lib/$arch"
# Instrumented, with its mutexes annotated for the tool.
[ "$(nm -D "$lib/libQt6Core.so.6" | grep -c __tsan_mutex_pre_lock)" != 0 ] \
  || { echo "error: $lib/libQt6Core.so.6 is not built for ThreadSanitizer" >&2; exit 1; }
echo "QtCore with ThreadSanitizer: $lib"
