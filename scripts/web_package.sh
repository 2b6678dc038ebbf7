#!/usr/bin/env bash
# The web release: a built site packed as OUT_DIR/skywrench-web-VERSION.tar.gz, which unpacks to
# one folder, skywrench-web-VERSION/, that any static https host serves as it is; and beside it
# its checksum in sha256sum's format (sha256sum -c checks it). Packed the same way every time
# (names sorted, no owners, the commit's time), so one commit's site gives one archive.
#   bash scripts/web_package.sh SITE_DIR OUT_DIR VERSION      (bash scripts/web.sh package runs it)
set -euo pipefail
site=$1 out=$2 version=$3
[ -f "$site/index.html" ] || { echo "web package: no site in $site (bash scripts/web.sh builds it)" >&2; exit 1; }
case $version in
  ''|*/*|.*) echo "web package: '$version' cannot name a release" >&2; exit 1;;
  *dirty*) echo "web package: warning: built from a tree with uncommitted changes; this archive is not a commit's" >&2;;
esac
name=skywrench-web-$version
stamp=$(git -C "$(dirname "$0")" log -1 --format=%ct 2>/dev/null || echo 0)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp -rL "$site" "$stage/$name"
mkdir -p "$out"
tar -C "$stage" --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$stamp" \
    --mode='u+rwX,go+rX,go-w' -cf - "$name" | gzip -9n > "$out/$name.tar.gz.part"
mv "$out/$name.tar.gz.part" "$out/$name.tar.gz"
(cd "$out" && sha256sum "$name.tar.gz" > "$name.tar.gz.sha256")
echo "web: release $out/$name.tar.gz ($(du -k "$out/$name.tar.gz" | cut -f1) kB), checksum in $name.tar.gz.sha256"
