#!/usr/bin/env bash
# The web release: the archive unpacks to one folder holding exactly the site's files, byte for
# byte; its checksum file verifies with sha256sum -c and catches a changed archive; packing the
# same site twice gives the same bytes; and a folder with no site, or a version that would
# write outside the output folder, is refused.
set -euo pipefail
root="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
site=$work/site
mkdir -p "$site/pictures"
printf '<!doctype html>' > "$site/index.html"
head -c 5000 /dev/urandom > "$site/game.wasm"
printf 'x' > "$site/pictures/a.webp"
pack() { bash "$root/scripts/web_package.sh" "$site" "$1" 1.2.3+abc1234 >/dev/null; }

pack "$work/out1"
arch=$work/out1/skywrench-web-1.2.3+abc1234.tar.gz
[ "$(tar tzf "$arch" | cut -d/ -f1 | sort -u)" = "skywrench-web-1.2.3+abc1234" ] || { echo "FAIL not one folder"; tar tzf "$arch"; exit 1; }
mkdir "$work/unpacked" && tar xzf "$arch" -C "$work/unpacked"
diff -r "$site" "$work/unpacked/skywrench-web-1.2.3+abc1234" || { echo "FAIL the archive is not the site"; exit 1; }
(cd "$work/out1" && sha256sum -c --quiet skywrench-web-1.2.3+abc1234.tar.gz.sha256) || { echo "FAIL the checksum does not verify"; exit 1; }
echo "ok   one folder, the site's files, a checksum that verifies"

sleep 1; touch "$site/index.html"  # a later copy of the same files
pack "$work/out2"
cmp "$arch" "$work/out2/skywrench-web-1.2.3+abc1234.tar.gz" || { echo "FAIL two packings differ"; exit 1; }
echo "ok   the same site packs to the same bytes"

printf 'x' >> "$arch"
if (cd "$work/out1" && sha256sum -c --quiet skywrench-web-1.2.3+abc1234.tar.gz.sha256 >/dev/null 2>&1); then
  echo "FAIL a changed archive still verifies"; exit 1
fi
echo "ok   a changed archive fails its checksum"

for bad in "$work/nosite:1.0" "$site:../1.0" "$site:"; do
  if bash "$root/scripts/web_package.sh" "${bad%%:*}" "$work/out3" "${bad#*:}" 2>/dev/null; then
    echo "FAIL accepted ${bad}"; exit 1
  fi
done
[ ! -e "$work/1.0.tar.gz" ] || { echo "FAIL wrote outside the output folder"; exit 1; }
echo "ok   no site, or a version with a path in it, is refused"
