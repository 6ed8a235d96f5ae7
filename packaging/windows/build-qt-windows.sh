#!/bin/sh
# Builds a static Qt (qtbase) for 64-bit Windows from Debian's source package of the host's Qt,
# with the patches of packaging/windows/qt-patches, once, into a cache outside the clone, and
# prints its prefix on the last line. The host's moc, rcc and uic serve the cross build. The
# prefix is keyed by everything that decides what the build makes: the Qt version, the configure
# options, the patches, the toolchain file, this script and the script that gathers the licences,
# and the exact Debian versions of the cross compiler, binutils and MinGW-w64's runtime, so that
# changing or upgrading any of them builds anew; an unfinished build is started again from its
# configure step. Beside Qt, the prefix keeps the source it was built from, as Debian's archive
# handed it out (its .dsc and tarballs, which Debian's mirrors drop once a newer version
# supersedes them), the patches and the commands that configure and build it from them. With
# --options it prints, without building, the Debian source it builds from and its configure
# options, one a line, as the prefix records them.
# usage: sh packaging/windows/build-qt-windows.sh [--options]
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
windows="$here/packaging/windows"
toolchain="$windows/mingw-w64-x86_64.cmake"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/tessovar"
jobs=$(nproc)

# What the program and its tests use of Qt, and the parts of Qt 6.4 that build for MinGW from
# Debian's source: no OpenGL (INPUT_opengl, since FEATURE_opengl=OFF leaves dynamic OpenGL on,
# which the windows plugin then wants), no Direct2D (Qt 6.4 builds DirectWrite's font database
# only with it, so GDI's serves), no tablets (Debian's source has no 3rdparty/wintab), and the
# libraries bundled with Qt in place of system ones. Optimised for size (-Os, in place of the
# -O3 Qt gives Core and Gui), which also builds faster. Qt's installation prefix is a neutral
# /qt, the same on every machine: Qt keeps it in the program, but no file is ever loaded from
# it, as the program loads no library or plugin from disk (FEATURE_library=OFF: the plugins are
# linked in); input methods stay on all the same (qt-patches/input-methods-without-library.patch),
# as the widgets need them to work with the Windows input context. The rest switches off what neither the window nor its tests use: the widgets the
# window never shows, dialogs, styles but Fusion (with Windows', under the style sheets), text
# formats other than plain text and HTML, PDF, animations as images, the MIME database, time
# zones, XML, and the models, calendars and interprocess tools nothing here uses. (Tool bars,
# menu bars, main windows, message boxes and button boxes stay, as Qt 6.4's Widgets includes
# their headers whatever is set; so do sliders and group boxes, which scroll bars and button
# groups need.)
options="-DCMAKE_INSTALL_PREFIX=/qt -DBUILD_SHARED_LIBS=OFF -DCMAKE_BUILD_TYPE=MinSizeRel
 -DFEATURE_optimize_size=ON -DQT_QMAKE_TARGET_MKSPEC=win32-g++
 -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DFEATURE_static_runtime=ON
 -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
 -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF -DFEATURE_jpeg=OFF
 -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF
 -DINPUT_opengl=no -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF -DFEATURE_tabletevent=OFF
 -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
 -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
 -DFEATURE_system_doubleconversion=OFF -DFEATURE_library=OFF -DFEATURE_im=ON"
for feature in style_windowsvista commandlinkbutton datetimeedit textbrowser splashscreen \
    splitter formlayout lcdnumber spinbox tabbar tabwidget combobox fontcombobox toolbox \
    dockwidget mdiarea statusbar progressbar dial scroller \
    graphicsview graphicseffect syntaxhighlighter sizegrip calendarwidget keysequenceedit \
    colordialog filedialog fontdialog progressdialog inputdialog \
    errormessage wizard tableview treeview treewidget tablewidget columnview datawidgetmapper \
    completer fscompleter undoview stackedwidget statustip \
    textmarkdownreader textmarkdownwriter textodfwriter pdf movie picture image_text \
    image_heuristic_mask imageformat_ppm imageio_text_loading systemtrayicon sessionmanager \
    whatsthis desktopservices undocommand undostack undogroup standarditemmodel filesystemmodel \
    mimetype timezone datetimeparser jalalicalendar islamiccivilcalendar hijricalendar \
    xmlstream commandlineparser sharedmemory systemsemaphore filesystemwatcher \
    sortfilterproxymodel identityproxymodel transposeproxymodel concatenatetablesproxymodel \
    stringlistmodel; do
    options="$options -DFEATURE_$feature=OFF"
done

version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
options_used() {
    echo "qt6-base $version"
    echo "$options" | tr -s ' \n' '\n\n' | sed '/^$/d'
}
if [ "${1:-}" = "--options" ]; then
    options_used
    exit 0
fi
# The cross toolchain whose files go into every library: the compilers with their libgcc and
# libstdc++, the assembler and linker, MinGW-w64's C runtime and threads library, and its headers
# (windows.h and the rest, which mingw-w64-x86-64-dev links to in mingw-w64-common, a package of
# its own that it requires in no particular version).
toolchain_versions=$(dpkg-query -W -f='${Package} ${Version}\n' gcc-mingw-w64-x86-64-posix \
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev mingw-w64-common)
key=$( { echo "$version"; echo "$options"; echo "$toolchain_versions"; cat "$toolchain" "$0" \
    "$windows/qt-attributions.py" "$windows"/qt-patches/*.patch; } | sha256sum | cut -c1-12)
prefix="$cache/qt-${version%%+*}-windows-x86_64-$key"
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

started=$(date +%s)
stage_started=$started
stage() {
    now=$(date +%s)
    echo "build-qt-windows: $1 ($((now - stage_started)) s)" >&2
    stage_started=$now
}

work="$cache/work-$key"
mkdir -p "$work"
cd "$work"

# Debian's source of the host's Qt, as fetched and checked against Debian's signed index (kept
# for the package), unpacked with Debian's patches and then this build's applied: the same 6.4 as
# moc and rcc.
if [ ! -d source ] || [ ! -d download ]; then
    if [ -z "$(apt-cache showsrc qt6-base 2>/dev/null)" ]; then
        sh "$windows/add-deb-src.sh"
    fi
    rm -rf download source source.partial && mkdir download
    (cd download && apt-get source --download-only "qt6-base=$version" >/dev/null)
    dpkg-source --no-check -x download/qt6-base_*.dsc source.partial >/dev/null
    for patch in "$windows"/qt-patches/*.patch; do
        patch -d source.partial -p1 --quiet --no-backup-if-mismatch <"$patch"
    done
    mv source.partial source
    stage "source of qt6-base $version unpacked and patched"
fi

# The folders of this build stand in Qt's sources (file names kept for messages) as the same
# words on every machine: quoted for the shell that runs the compiler, whatever they hold.
quoted() { printf "'%s'" "$(printf '%s' "$1" | sed "s/'/'\\\\''/g")"; }
maps="-ffile-prefix-map=$(quoted "$work/source")=qtbase -ffile-prefix-map=$(quoted "$work/build")=qtbase-build"
# shellcheck disable=SC2086
cmake -G Ninja -S source -B build -Wno-dev $options \
    -DCMAKE_C_FLAGS="$maps" -DCMAKE_CXX_FLAGS="$maps" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >build.log 2>&1 ||
    { tail -n 60 build.log >&2; exit 1; }
stage "configured"
cmake --build build --parallel "$jobs" >>build.log 2>&1 || { tail -n 60 build.log >&2; exit 1; }
stage "built"
# Installed under the neutral prefix inside a staging folder, then moved into the cache: Qt's
# CMake files find the libraries relative to themselves.
rm -rf "$prefix.partial" staging
DESTDIR="$work/staging" cmake --install build >>build.log 2>&1 || { tail -n 60 build.log >&2; exit 1; }
mv staging/qt "$prefix.partial"
# What the Windows package's read-me names for rebuilding Qt: the source and the options, the
# toolchain's versions, and the source itself with the commands that build it.
options_used >"$prefix.partial/configure-options.txt"
echo "$toolchain_versions" >"$prefix.partial/toolchain-versions.txt"
mkdir "$prefix.partial/source"
cp download/* "$windows"/qt-patches/*.patch "$prefix.partial/source/"
{
    echo "# qtbase for Tessovar's Windows program, built in an empty folder holding these files and"
    echo "# Tessovar's source (as tessovar/), on Debian 12 with the Qt and the cross toolchain of the"
    echo "# versions the Windows package's BUILDINFO.txt lists installed."
    echo "dpkg-source -x $(basename download/*.dsc) qtbase"
    for patch in "$windows"/qt-patches/*.patch; do
        echo "patch -d qtbase -p1 <$(basename "$patch")"
    done
    echo "cmake -G Ninja -S qtbase -B qtbase-build -Wno-dev \\"
    echo "$options" | tr -s ' \n' '\n\n' | sed '/^$/d; s/^/    /; s/$/ \\/'
    echo "    -DCMAKE_C_FLAGS=\"-ffile-prefix-map=\$PWD/qtbase=qtbase -ffile-prefix-map=\$PWD/qtbase-build=qtbase-build\" \\"
    echo "    -DCMAKE_CXX_FLAGS=\"-ffile-prefix-map=\$PWD/qtbase=qtbase -ffile-prefix-map=\$PWD/qtbase-build=qtbase-build\" \\"
    echo "    -DCMAKE_TOOLCHAIN_FILE=tessovar/packaging/windows/mingw-w64-x86_64.cmake \\"
    echo "    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake"
    echo "cmake --build qtbase-build"
    echo "DESTDIR=\$PWD/staging cmake --install qtbase-build"
    echo "# Qt is then in staging/qt: build Tessovar against it as"
    echo "# tessovar/packaging/windows/build-windows.sh does (-DCMAKE_PREFIX_PATH=\$PWD/staging/qt)."
} >"$prefix.partial/source/qt6-base-build.txt"
# Qt's licences and those of the third-party parts its source lists, for the Windows package.
mkdir -p "$prefix.partial/licenses"
cp -r source/LICENSES "$prefix.partial/licenses/"
python3 "$windows/qt-attributions.py" source "$prefix.partial/licenses/THIRD-PARTY.txt"
touch "$prefix.partial/.complete"
mv "$prefix.partial" "$prefix"
cd "$cache" && rm -rf "$work"
stage "installed in $prefix, $(( $(date +%s) - started )) s in all"
echo "$prefix"
