#!/usr/bin/env bash
# The game for the browser: installs what is missing, builds into build-web/ and leaves the site
# in build-web/site/. `bash scripts/web.sh serve [--port N] [--host H]` then serves it as a
# common static host would (gzip, cache headers; tools/web_server.mjs) on http://127.0.0.1:8080;
# --port 0 takes any free port, --host 0.0.0.0 (or SKY_WEB_HOST) reaches a phone on the network.
# `bash scripts/web.sh package` builds and writes the release: build-web/skywrench-web-VERSION.tar.gz,
# which unpacks to one folder any static https host serves as it is, and its checksum beside it
# (.sha256, for sha256sum -c).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-web
site=$out/site

if [ "${1:-}" = "serve" ]; then
  shift
  [ -f "$site/game.wasm" ] || { echo "web: no site yet; run bash scripts/web.sh first" >&2; exit 1; }
  command -v node >/dev/null || { echo "web: serving needs node; run bash scripts/web.sh first" >&2; exit 1; }
  exec node "$root/tools/web_server.mjs" --root "$site" --host "${SKY_WEB_HOST:-127.0.0.1}" --port 8080 "$@"
fi

package=
if [ "${1:-}" = "package" ]; then package=1; fi

# -- tools: Debian's emscripten (its frozen sysroot has libc++, WebGL, OpenAL, IDBFS), node for
#    its JavaScript steps, sox's MP3 writer for the sounds, webp for the pictures, Debian's archive
#    keys for Box2D's source.
packages=(emscripten binaryen nodejs node-acorn libsox-fmt-mp3 sox python3 imagemagick webp dpkg-dev debian-archive-keyring gpgv)
# nodesource's nodejs brings its own npm: the Debian npm package would fight it.
command -v npm >/dev/null 2>&1 || packages+=(npm)
source "$root/scripts/packages.sh"
need_packages "The web build" "${packages[@]}"
export NODE_PATH=/usr/share/nodejs  # emscripten's JS steps need Debian's acorn
mkdir -p "$out"

# -- npm packages, into the build folder only. Debian's closure compiler is too old for this
#    emscripten; this one shrinks the JS glue by more than half.
if [ ! -x "$out/node_modules/.bin/google-closure-compiler" ]; then
  echo "web: npm packages into $out"
  (cd "$out" && [ -f package.json ] || echo '{"private": true}' > "$out/package.json")
  npm install --prefix "$out" --no-audit --no-fund --loglevel=error google-closure-compiler@20220104.0.0 >/dev/null
fi
export EM_CLOSURE_COMPILER=$out/node_modules/.bin/google-closure-compiler

# -- Workbox's precaching for the offline worker (web/sw.js), pinned; only its four runtime
#    files go into the site, joined into one, served from the site itself (never a CDN).
WORKBOX=7.3.0
have=$(node -p "require('$out/node_modules/workbox-precaching/package.json').version" 2>/dev/null || true)
if [ "$have" != "$WORKBOX" ]; then
  echo "web: Workbox $WORKBOX into $out"
  npm install --prefix "$out" --no-audit --no-fund --loglevel=error \
    "workbox-core@$WORKBOX" "workbox-routing@$WORKBOX" "workbox-strategies@$WORKBOX" "workbox-precaching@$WORKBOX" >/dev/null
fi

# -- Box2D from Debian's source package, through a private apt configuration (/etc/apt stays as
#    it is). The .dsc carries its maintainer's signature, not the archive's, so the files are
#    checked along the chain that does reach Debian's archive keys (signed InRelease, Sources
#    index, file hashes); a source that does not verify is refused before it is unpacked.
box2d_src=$out/box2d-src
# A source fetched before it was checked, by an older build script, is fetched again.
if [ ! -f "$box2d_src/include/box2d/box2d.h" ] || [ ! -f "$box2d_src/.verified" ]; then
  echo "web: Box2D source"
  rm -rf "$out/box2d"  # a library built from an unchecked source goes with it
  apt_dir=$out/aptsrc
  rm -rf "$apt_dir/get"
  mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/get"
  touch "$apt_dir/empty.list"
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$apt_dir/parts/src.sources"
  A=(-o "Dir::Etc::SourceList=$apt_dir/empty.list" -o "Dir::Etc::SourceParts=$apt_dir/parts" -o "Dir::State::Lists=$apt_dir/lists")
  apt-get "${A[@]}" -qq update
  (cd "$apt_dir/get" && apt-get "${A[@]}" -qq source --download-only box2d >/dev/null)
  dsc=$(find "$apt_dir/get" -maxdepth 1 -name 'box2d_*.dsc' | head -n1)
  if ! verified=$(python3 "$root/tools/verify_debian_source.py" "${SKY_ARCHIVE_KEYRING:-/usr/share/keyrings/debian-archive-keyring.gpg}" \
         "$apt_dir/lists" "${dsc:-$apt_dir/get/box2d.dsc}"); then
    echo "web: Box2D's source does not verify against Debian's archive keys; not building with it." >&2
    echo "     Remove $apt_dir and run bash scripts/web.sh again to fetch it afresh." >&2
    exit 1
  fi
  # Checked above, every file: dpkg-source's own check would only warn that the maintainer's key is unknown.
  (cd "$apt_dir/get" && rm -rf box2d-src && dpkg-source -q --no-check -x "$(basename "$dsc")" box2d-src >/dev/null)
  echo "web: $verified"
  echo "$verified" > "$apt_dir/get/box2d-src/.verified"
  rm -rf "$box2d_src" && mv "$apt_dir/get/box2d-src" "$box2d_src"
fi
if [ ! -f "$out/box2d/bin/libbox2d.a" ]; then
  echo "web: building Box2D"
  emcmake cmake -S "$box2d_src" -B "$out/box2d" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF >/dev/null
  cmake --build "$out/box2d" >/dev/null
fi
box2d_lib=$(find "$out/box2d" -name libbox2d.a | head -n1)

# -- the game's pictures and sounds, made from their sources as the desktop build makes them,
#    then fitted for phones (tools/web_assets.py).
bash scripts/deps.sh
art=$out/assets-desktop
bash tools/build_art.sh "$root/content" "$art" >/dev/null
bash tools/build_sounds.sh "$root/content" "$art" >/dev/null
files=$out/files
python3 tools/web_assets.py "$root/content" "$art" "$files"
# ... and split by scene: the title's first, the others after the first frame (tools/web_packages.py).
packs=$out/packages
python3 tools/web_packages.py "$files" "$packs" >/dev/null

# -- JSON headers on their own: -I/usr/include would pull the desktop's C library into the wasm.
mkdir -p "$out/include"
ln -sfn /usr/include/nlohmann "$out/include/nlohmann"

echo "web: building the game"
emcmake cmake -S "$root/cmake/web" -B "$out/game" -G Ninja -DCMAKE_BUILD_TYPE="${SKY_WEB_BUILD_TYPE:-Release}" \
  -DSKY_BOX2D_SOURCE="$box2d_src" -DSKY_BOX2D_LIBRARY="$box2d_lib" -DSKY_JSON_INCLUDE="$out/include" \
  -DSKY_PACKAGES="$packs" >/dev/null
cmake --build "$out/game"

# -- the site: the game beside the page (web/, when this tree has it).
rm -rf "$site"
mkdir -p "$site"
cp "$out/game/game.js" "$out/game/game.wasm" "$packs"/*.pkg "$packs"/*.json "$site/"
if [ -d "$root/web" ]; then
  cp -r "$root/web/." "$site/"
  python3 tools/web_preload.py "$site" "$packs/packages.js"
fi

# -- what a phone downloads, as a static host sends it (gzip -6 on text, JS, wasm and JSON; the
#    pictures and sounds as they are): the whole site, and what comes before the first frame
#    (the page, the code and the packages the game starts with).
python3 - "$site" "$packs/packages.js" <<'PY'
import gzip, json, pathlib, sys
site = pathlib.Path(sys.argv[1])
text = pathlib.Path(sys.argv[2]).read_text()
packages = json.loads(text[text.index("=") + 1:].strip().rstrip(";"))
def packed(p):
    data = p.read_bytes()
    return len(gzip.compress(data, 6)) if p.suffix in (".html", ".css", ".js", ".wasm", ".json", ".svg", ".webmanifest") else len(data)
page = ("index.html", "page.css", "messages.js", "screen.js", "back.js", "offline.js", "boot.js", "icon.svg")
first = [p["file"] for p in packages if p["first"]] + ["game.js", "game.wasm"] + [n for n in page if (site / n).exists()]
before = sum(packed(site / n) for n in first)
total = sum(packed(p) for p in site.rglob("*") if p.is_file())
print(f"web: before the first frame {before / 1000:.0f} kB as sent (budget 600 kB); "
      f"whole site {total / 1e6:.2f} MB (budget 1.5 MB)")
if before > 600_000 or total > 1_500_000:
    sys.exit("web: over the download budget")
PY

# -- the offline copy, last: Workbox beside the worker, then the worker's list of every file of
#    the site with its content hash (tools/web_precache.py), under this build's name.
grep -q "importScripts('workbox-$WORKBOX.js')" "$site/sw.js" || { echo "web: sw.js does not load workbox-$WORKBOX.js" >&2; exit 1; }
{
  echo "/* Workbox $WORKBOX: core, routing, strategies and precaching, as published. Its licence:"
  sed 's|\*/|* /|g' "$out/node_modules/workbox-core/LICENSE"
  echo "*/"
  for m in core routing strategies precaching; do
    grep -v '^//# sourceMappingURL=' "$out/node_modules/workbox-$m/build/workbox-$m.prod.js"
  done
} > "$site/workbox-$WORKBOX.js"
python3 tools/web_precache.py "$site" "$(bash scripts/version.sh)"
echo "web: the site is in $site (bash scripts/web.sh serve)"

# -- the release (scripts/web_package.sh).
if [ -n "$package" ]; then bash scripts/web_package.sh "$site" "$out" "$(bash scripts/version.sh)"; fi
