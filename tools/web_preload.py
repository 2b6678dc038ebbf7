#!/usr/bin/env python3
"""Asks for the game's own files from the head of an assembled site's page.

    web_preload.py SITE_DIR PACKAGES_JS

game.js only learns of game.wasm and of the packages the game starts with once it has arrived
and run; on a slow link that leaves the line idle for several round trips. The page's head
names them instead (rel=preload), so the browser fetches them beside the page's own scripts
and the game's requests find them on their way. They are fetched as the game fetches them
(fetch() with same-origin credentials, hence `crossorigin`), or the browser would download
each twice. data-optional: a file that fails is named by the loader, not by the page's
catch-all.
"""
import html
import json
import pathlib
import sys

MARK = "<!-- the game's files, asked for early: tools/web_preload.py -->"


def links(packages):
    tags = ['<link rel="preload" href="game.js" as="script" data-optional>',
            '<link rel="preload" href="game.wasm" as="fetch" type="application/wasm" crossorigin data-optional>']
    for p in packages:
        if p["first"]:
            tags.append(f'<link rel="preload" href="{html.escape(p["file"])}" as="fetch" crossorigin data-optional>')
    return "\n".join(tags)


def main(site, packages_js):
    text = pathlib.Path(packages_js).read_text()
    packages = json.loads(text[text.index("=") + 1:].strip().rstrip(";"))
    page = pathlib.Path(site) / "index.html"
    body = page.read_text()
    if body.count(MARK) != 1:
        sys.exit(f"web_preload: {page} should hold the line {MARK!r} once")
    page.write_text(body.replace(MARK, links(packages)))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
