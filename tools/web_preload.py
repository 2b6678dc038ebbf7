#!/usr/bin/env python3
"""Asks for the game's own files from the head of an assembled site's page.

    web_preload.py SITE_DIR PACKAGES_JS

game.js only learns of game.wasm and of the packages the game starts with once it has arrived
and run; on a slow link that leaves the line idle for several round trips. The page's head
names them instead (rel=preload, from a small script that first checks the browser can run the
game), so the browser fetches them beside the page's own scripts and the game's requests find
them on their way. They are fetched as the game fetches them (fetch() with same-origin
credentials, hence crossOrigin), or the browser would download each twice. data-optional: a
file that fails is named by the loader, not by the page's catch-all.
"""
import json
import pathlib
import sys

MARK = "<!-- the game's files, asked for early: tools/web_preload.py -->"


# The page's own check (web/boot.js missingFeature) comes later, with its message; this one only
# keeps a browser that cannot run the game from downloading it: WebAssembly with exceptions.
SCRIPT = """<script>
  // The game's code and the packages it starts with, asked for at once (tools/web_preload.py),
  // by a browser that can run them.
  (function (files) {
    try {
      var probe = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0, 13, 3, 1, 0, 0,
                                  10, 9, 1, 7, 0, 6, 64, 7, 0, 11, 11]);
      if (!WebAssembly.validate(probe)) return;
    } catch (e) { return; }
    files.forEach(function (f) {
      var link = document.createElement('link');
      link.rel = 'preload';
      link.href = f[0];
      link.as = f[1];
      if (f[1] === 'fetch') link.crossOrigin = 'anonymous';
      link.setAttribute('data-optional', '');
      document.head.appendChild(link);
    });
  })(FILES);
</script>"""


def links(packages):
    files = [["game.js", "script"], ["game.wasm", "fetch"]]
    files += [[p["file"], "fetch"] for p in packages if p["first"]]
    return SCRIPT.replace("FILES", json.dumps(files).replace("</", "<\\/"))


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
