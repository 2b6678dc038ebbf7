#!/usr/bin/env bash
# What the browser tests need, installed only when missing: Debian's Chromium and node, and
# puppeteer-core from npm into build-web/webtest/ (it drives that Chromium; it downloads no
# browser of its own). Not root: prints the exact command and stops.
set -euo pipefail
cd "$(dirname "$0")/.."
PUPPETEER=puppeteer-core@25.19.0
prefix=build-web/webtest

source scripts/packages.sh
need_packages "The browser tests" chromium nodejs python3 imagemagick
command -v npm >/dev/null || { echo "web tests: npm is missing (it comes with nodejs)" >&2; exit 1; }

want=${PUPPETEER##*@}
have=$(node -p "require('./$prefix/node_modules/puppeteer-core/package.json').version" 2>/dev/null || true)
if [ "$have" != "$want" ]; then
  echo "web tests: $PUPPETEER into $prefix"
  mkdir -p "$prefix"
  [ -f "$prefix/package.json" ] || echo '{"private": true, "type": "module"}' >"$prefix/package.json"
  PUPPETEER_SKIP_DOWNLOAD=1 npm install --prefix "$prefix" --no-audit --no-fund --loglevel=error "$PUPPETEER" >/dev/null
fi
