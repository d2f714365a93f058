#!/usr/bin/env bash
# package_test.sh CPACK CPACK_CONFIG: builds the Debian package into a temporary folder,
# checks its list of files and its dependencies, then unpacks it and makes an installation
# with the unpacked kotowaza-data, which finds the program and the bundle beside itself.
set -euo pipefail
cpack=$1
config=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$cpack" -G DEB --config "$config" -B "$work/out" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    fail "cpack"
}
deb=$(ls "$work"/out/kotowaza_*.deb)
dpkg-deb -c "$deb" | awk '{print $NF}' >"$work/files"
for file in ./usr/bin/kotowaza ./usr/bin/kotowaza-data ./usr/lib/kotowaza/kotowaza \
    ./usr/lib/kotowaza/kotowaza-menu ./usr/bin/kotowaza-session \
    ./usr/share/xsessions/kotowaza-classroom.desktop \
    ./usr/share/kotowaza/ことわざ２vv.ccc ./usr/share/kotowaza/タイム回数データ.txt \
    ./usr/share/kotowaza/音フォルダ/新音ファイル.txt \
    ./usr/share/kotowaza/音フォルダ/最高1.wav ./usr/share/kotowaza/音フォルダ/合格.wav \
    ./usr/share/applications/kotowaza.desktop ./usr/share/icons/hicolor/scalable/apps/kotowaza.svg \
    ./usr/share/doc/kotowaza/README.md; do
    grep -qxF "$file" "$work/files" || fail "$file is not in the package"
done
# Every data root gets a key of its own: a key in the package would open every school's.
! grep -q 'keypass' "$work/files" || fail "the package carries a teacher's key"
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libicu fonts-ipafont-gothic fonts-ipafont-mincho fonts-noto-cjk libsdl2; do
    [[ $depends == *"$package"* ]] || fail "Depends lacks $package: $depends"
done

dpkg-deb -x "$deb" "$work/root"
"$work/root/usr/bin/kotowaza-data" install "$work/school" --site-code 01234 --site-name 本校 >"$work/install.log" ||
    fail "install from the unpacked package: $(cat "$work/install.log")"
[ -x "$work/school/kotowaza/kotowaza" ] || fail "the installation has no program"
[ -x "$work/school/起動/プログラムメニューc.exe" ] || fail "the installation has no program menu"
grep -qx 'Exec=kotowaza-session' "$work/root/usr/share/xsessions/kotowaza-classroom.desktop" ||
    fail "the session does not start kotowaza-session"
cmp -s "$work/school/kotowaza/ことわざ２vv.ccc" "$work/root/usr/share/kotowaza/ことわざ２vv.ccc" ||
    fail "the installation has not the bundled question file"
"$work/root/usr/bin/kotowaza-data" roster export "$work/school/データ" | grep -q '^5000,先生,1980,yes,,$' ||
    fail "the new roster does not list 先生"
echo "package: $(basename "$deb"), $(wc -l <"$work/files") entries"
