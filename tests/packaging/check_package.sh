#!/usr/bin/env bash
# Makes the .deb from a build folder and checks what it installs.
set -euo pipefail
build="$1"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

(cd "$build" && cpack -G DEB -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip -B "$out" >/dev/null)
deb=$(ls "$out"/*.deb)
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
status=0
for path in ./usr/bin/quillora \
            ./usr/share/applications/io.quillora.Quillora.desktop \
            ./usr/share/icons/hicolor/scalable/apps/io.quillora.Quillora.svg \
            ./usr/share/metainfo/io.quillora.Quillora.metainfo.xml; do
  grep -qx "$path" <<<"$contents" || { echo "missing from the package: $path"; status=1; }
done
# Only the client: no service and no tests.
if grep -q 'quillora-service\|tst_' <<<"$contents"; then echo "the package holds more than the client"; status=1; fi
grep -q 'x-scheme-handler/quillora' <(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/io.quillora.Quillora.desktop) \
  || { echo "the desktop file does not register quillora: links"; status=1; }
dpkg-deb -f "$deb" Depends | grep -q 'libqt6core6' || { echo "no library dependencies"; status=1; }
[ $status -eq 0 ] && echo "package ok: $(basename "$deb")"
exit $status
