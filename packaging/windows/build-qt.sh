#!/bin/sh
# Builds the static Qt (qtbase) for 64-bit Windows that the Windows program links, from Debian's
# source package of it in FILES-FOLDER (its .dsc and the tarballs that names), in WORK-FOLDER:
# unpacked as qtbase/ with Debian's patches and then those of packaging/windows/qt-patches, built
# in qtbase-build/ (its log in qtbase-build.log) and installed into staging/qt, the prefix the
# program's build links, with what that build and the zip take from it: configure-options.txt
# (the Debian source and the configure options, one a line), Qt's licences and those of the
# third-party parts its source lists (licenses/), and the source it was built from (source/: the
# .dsc, its tarballs and the patches). The host's moc, rcc and uic serve the cross build; the
# build is dated by the program's changelog (packaging/windows/source-date.sh). Run again in the
# same folder, it keeps qtbase/ as it stands, changed or not, builds what changed and installs it.
# Qt's cache (packaging/windows/build-qt-windows.sh) and the directions published beside the zip
# (packaging/windows/rebuild-windows.sh) both build Qt with it. With --options it prints, without
# building, the Debian source of the host's Qt and the configure options, as the prefix records
# them.
# usage: sh packaging/windows/build-qt.sh FILES-FOLDER WORK-FOLDER
#        sh packaging/windows/build-qt.sh --options
set -eu
windows=$(cd "$(dirname "$0")" && pwd)
toolchain="$windows/mingw-w64-x86_64.cmake"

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

options_used() { # VERSION
    echo "qt6-base $1"
    echo "$options" | tr -s ' \n' '\n\n' | sed '/^$/d'
}
if [ "${1:-}" = "--options" ]; then
    options_used "$(dpkg-query -W -f='${Version}' qt6-base-dev)"
    exit 0
fi
files=$(cd "$1" && pwd)
mkdir -p "$2"
work=$(cd "$2" && pwd)
dsc=$(ls "$files"/qt6-base_*.dsc)
version=$(sed -n 's/^Version: //p' "$dsc")
. "$windows/source-date.sh"
log="$work/qtbase-build.log"

started=$(date +%s)
stage_started=$started
stage() {
    now=$(date +%s)
    echo "build-qt: $1 ($((now - stage_started)) s)" >&2
    stage_started=$now
}
failed() {
    tail -n 60 "$log" >&2
    exit 1
}

# Debian's source unpacked with its patches, and then this build's. dpkg-source checks the
# tarballs against the sums of the .dsc, and the .dsc's signature where Debian's keyring
# (debian-keyring) is installed; without it, it warns that it cannot verify the signature.
cd "$work"
if [ ! -d qtbase ]; then
    rm -rf qtbase.partial
    dpkg-source -x "$dsc" qtbase.partial >/dev/null
    for patch in "$windows"/qt-patches/*.patch; do
        patch -d qtbase.partial -p1 --quiet --no-backup-if-mismatch <"$patch"
    done
    mv qtbase.partial qtbase
    stage "source of qt6-base $version unpacked and patched in $work/qtbase"
fi

# The folders of this build stand in Qt's sources (file names kept for messages) as the same
# words on every machine: quoted for the shell that runs the compiler, whatever they hold.
# Configured once: Ninja runs CMake again itself when Qt's CMake files change.
quoted() { printf "'%s'" "$(printf '%s' "$1" | sed "s/'/'\\\\''/g")"; }
maps="-ffile-prefix-map=$(quoted "$work/qtbase")=qtbase -ffile-prefix-map=$(quoted "$work/qtbase-build")=qtbase-build"
if [ ! -f qtbase-build/build.ninja ]; then
    # shellcheck disable=SC2086
    cmake -G Ninja -S qtbase -B qtbase-build -Wno-dev $options \
        -DCMAKE_C_FLAGS="$maps" -DCMAKE_CXX_FLAGS="$maps" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >"$log" 2>&1 || failed
    stage "configured"
fi
cmake --build qtbase-build -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >>"$log" 2>&1 || failed
stage "built"
# Installed under the neutral prefix /qt inside the staging folder: Qt's CMake files find the
# libraries relative to themselves, wherever the folder is then moved.
DESTDIR="$work/staging" cmake --install qtbase-build >>"$log" 2>&1 || failed
prefix="$work/staging/qt"
# What the program's build and the zip take from Qt's prefix: the source and the options, for
# the program to record and the read-me to name; the source itself, the files of Debian's source
# package as fetched and the patches, to lie beside the zip; and the licences.
options_used "$version" >"$prefix/configure-options.txt"
rm -rf "$prefix/source" "$prefix/licenses"
mkdir "$prefix/source" "$prefix/licenses"
tarballs=$(sed -n '/^Checksums-Sha256:/,/^[^ ]/s/^ [0-9a-f]\{64\} [0-9]* \(.*\)/\1/p' "$dsc")
# shellcheck disable=SC2086
(cd "$files" && cp "$dsc" $tarballs "$windows"/qt-patches/*.patch "$prefix/source/")
cp -r qtbase/LICENSES "$prefix/licenses/"
python3 "$windows/qt-attributions.py" qtbase "$prefix/licenses/THIRD-PARTY.txt"
stage "installed in $prefix, $(( $(date +%s) - started )) s in all"
echo "$prefix"
