#!/usr/bin/env bash
# Checks what the install rules and the Debian package put on a machine: installs into a
# temporary prefix and unpacks the package into a temporary root, compares both layouts
# with the expected file list, validates the desktop entry and the AppStream metainfo, runs
# lintian (every finding not overridden with a reason fails), checks that the entry's
# program and icon resolve inside the package, and has dpkg install and purge it in an
# empty root.
#   tools/package-check.sh install [BUILD_DIR]   the `cmake --install` tree
#   tools/package-check.sh deb [BUILD_DIR]       the Debian package made by CPack
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-}
build=${2:-build/release}
app_id=se.kelvara.VarneskRescue
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "package-check: $*" >&2
    exit 1
}

# The files under the prefix; the Debian package has the same under usr/, with the program
# in usr/games as Debian keeps games.
expected_files() {
    local bin=$1
    cat <<EOF
$bin/varnesk-rescue
share/applications/$app_id.desktop
share/doc/varnesk-rescue/changelog.gz
share/doc/varnesk-rescue/copyright
share/icons/hicolor/128x128/apps/$app_id.png
share/icons/hicolor/16x16/apps/$app_id.png
share/icons/hicolor/22x22/apps/$app_id.png
share/icons/hicolor/24x24/apps/$app_id.png
share/icons/hicolor/256x256/apps/$app_id.png
share/icons/hicolor/32x32/apps/$app_id.png
share/icons/hicolor/48x48/apps/$app_id.png
share/icons/hicolor/64x64/apps/$app_id.png
share/icons/hicolor/scalable/apps/$app_id.svg
share/lintian/overrides/varnesk-rescue
share/man/man6/varnesk-rescue.6.gz
share/metainfo/$app_id.metainfo.xml
EOF
}

same_layout() {
    local root=$1 bin=$2
    diff -u <(expected_files "$bin" | LC_ALL=C sort) \
        <(cd "$root" && find . -type f -printf '%P\n' | LC_ALL=C sort) ||
        fail "unexpected layout under $root (- expected, + found)"
}

# The checks of one installed tree: the entry and metainfo validate and agree, the program
# starts, the icons have their sizes, the manual page is a page.
check_tree() {
    local root=$1 bindir=$2
    local desktop=$root/share/applications/$app_id.desktop
    local metainfo=$root/share/metainfo/$app_id.metainfo.xml
    desktop-file-validate "$desktop"
    appstreamcli validate --no-net "$metainfo"
    local exec icon
    exec=$(sed -n 's/^Exec=//p' "$desktop")
    icon=$(sed -n 's/^Icon=//p' "$desktop")
    local program=${exec%% *}
    case $program in
        /usr/*) program=$root/${program#/usr/} ;;
        *) program=$root/$bindir/$program ;;
    esac
    [ -x "$program" ] && [ "$program" -ef "$root/$bindir/varnesk-rescue" ] ||
        fail "Exec=$exec is not the program in $bindir"
    [ "$icon" = "$app_id" ] || fail "Icon=$icon is not the app id"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch $app_id.desktop"
    local size info
    for size in 16 22 24 32 48 64 128 256; do
        info=$(file -b "$root/share/icons/hicolor/${size}x${size}/apps/$icon.png")
        case $info in
            "PNG image data, $size x $size, "*) ;;
            *) fail "icon ${size}x${size}: $info" ;;
        esac
    done
    grep -q 'viewBox="0 0 32 32"' "$root/share/icons/hicolor/scalable/apps/$icon.svg" ||
        fail "the scalable icon is not square"
    # The screenshots named in the metainfo are the README's, which the packager publishes.
    local shot
    for shot in $(grep -o '[a-z]*\.png</image>' "$metainfo" | sed 's/<.*//'); do
        [ -f "docs/$shot" ] || fail "metainfo names docs/$shot, which does not exist"
    done
    zcat "$root/share/man/man6/varnesk-rescue.6.gz" | grep -q '^\.TH "varnesk-rescue" "6"' ||
        fail "the manual page has no .TH line"
    # Every option the program lists in --help has its own entry in the manual page.
    local page option
    page=$(zcat "$root/share/man/man6/varnesk-rescue.6.gz")
    for option in $("$root/$bindir/varnesk-rescue" --help | sed -n 's/^ \+\(--[a-z][a-z-]*\).*/\1/p'); do
        grep -q "^\\\\fB${option}\\\\fR" <<<"$page" ||
            fail "the manual page lacks $option: add it to packaging/varnesk-rescue.6.scd"
    done
    local version
    version=$("$root/$bindir/varnesk-rescue" --version)
    [[ $version == "varnesk-rescue "[0-9]* ]] || fail "--version said: $version"
}

case $mode in
    install)
        cmake --install "$build" --prefix "$work/prefix" >/dev/null
        same_layout "$work/prefix" bin
        check_tree "$work/prefix" bin
        echo "package-check: the installed tree has its layout, entry, metainfo and manual page"
        exit 0
        ;;
    deb) ;;
    *) fail "usage: tools/package-check.sh install|deb [BUILD_DIR]" ;;
esac

rm -f "$build"/varnesk-rescue_*.deb
(cd "$build" && cpack -G DEB >"$work/cpack.log") || { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$build"/varnesk-rescue_*_"$(dpkg --print-architecture)".deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single package"
deb=${debs[0]}
lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$deb" 2> >(grep -v 'root privileges' >&2)
dpkg-deb -x "$deb" "$work/root"
[ -z "$(find "$work/root" -mindepth 1 -maxdepth 1 ! -name usr)" ] || fail "the package installs outside /usr"
same_layout "$work/root/usr" games
check_tree "$work/root/usr" games
# dpkg itself installs the package into an empty root of its own (its dependencies are not
# there, hence --force-depends), lists the expected files, and purges it leaving nothing.
droot=$work/dpkg-root
mkdir -p "$droot/var/lib/dpkg/info" "$droot/var/lib/dpkg/updates"
touch "$droot/var/lib/dpkg/status"
fakeroot dpkg --root="$droot" --force-not-root --force-depends -i "$deb" >"$work/dpkg.log" 2>&1 ||
    { cat "$work/dpkg.log"; fail "dpkg could not install the package"; }
[ "$(dpkg --root="$droot" -s varnesk-rescue | sed -n 's/^Status: //p')" = "install ok installed" ] ||
    fail "dpkg does not list the package as installed"
diff -u <(expected_files games | sed 's|^|/usr/|' | LC_ALL=C sort) \
    <(dpkg --root="$droot" -L varnesk-rescue | while read -r path; do
        [ -d "$droot$path" ] || echo "$path"
    done | LC_ALL=C sort) || fail "dpkg -L lists other files (- expected, + listed)"
fakeroot dpkg --root="$droot" --force-not-root --purge varnesk-rescue >>"$work/dpkg.log" 2>&1 ||
    { cat "$work/dpkg.log"; fail "dpkg could not remove the package"; }
left=$(cd "$droot" && find . -mindepth 1 ! -path './var' ! -path './var/lib' ! -path './var/lib/dpkg' \
    ! -path './var/lib/dpkg/*')
[ -z "$left" ] || fail "left after purging: $left"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libopenal1; do
    [[ ", $depends," == *", $lib "* ]] || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"
echo "package-check: $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB): layout, entry, metainfo, lintian, dependencies, install and purge pass"
