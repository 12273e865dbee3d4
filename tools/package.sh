# ./qorin package: builds the programs and makes dist/qorin_<version>_amd64.deb with CPack (the
# install rules and package settings are in cmake/Package.cmake), after checking its desktop
# entries and AppStream metadata. The screenshot the metadata names goes to dist/screenshots/.
#   ./qorin package
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

[ $# -eq 0 ] || die "unknown option '$1' (usage: ./qorin package)"

ensure_packages "${packagesBuild[@]}" libgtest-dev dpkg-dev file desktop-file-utils appstream

host_build

staged="$build/packaging"
desktop-file-validate "$staged"/*.desktop >&2 || die "a desktop entry is not valid (above)"
appstreamcli validate --no-net "$staged/org.qorin.Qorin.metainfo.xml" >&2 ||
  die "the AppStream metadata is not valid (above)"

mkdir -p "$root/dist/screenshots"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
deb="$root/dist/qorin_${version}_amd64.deb"
rm -f "$deb"
(cd "$build" && cpack -G DEB >&2) || die "cpack failed (above)"
[ -f "$deb" ] || die "cpack made no $deb"
cp "$staged/screenshots/frame-30.png" "$root/dist/screenshots/qorin3.png"
echo "dist/$(basename "$deb"): $(dpkg-deb -c "$deb" | wc -l) entries; depends: $(dpkg-deb -f "$deb" Depends)" >&2
