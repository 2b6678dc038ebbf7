#!/usr/bin/env python3
"""Writes the offline worker's list of files into an assembled site.

    web_precache.py SITE_DIR VERSION

Every file of SITE_DIR (but the worker itself) is listed with a revision from its content hash
and its subresource integrity; the build's name is VERSION plus a digest of those revisions, so
two sites with one byte apart have two names, and each build's copy is kept under its own.
The list replaces the PRECACHE line of SITE_DIR/sw.js. Run it after the last change to the
site's files.
"""
import base64
import hashlib
import json
import pathlib
import re
import sys

WORKER = "sw.js"
LINE = re.compile(r"^const PRECACHE = \{ build: 'unbuilt', files: \[\] \};$", re.M)


def entries(site):
    out = []
    for path in sorted(p for p in site.rglob("*") if p.is_file()):
        rel = path.relative_to(site).as_posix()
        if rel == WORKER:
            continue
        digest = hashlib.sha256(path.read_bytes()).digest()
        out.append({
            "url": rel,
            "revision": digest.hex()[:16],
            "integrity": "sha256-" + base64.b64encode(digest).decode(),
        })
    return out


def build_name(version, files):
    digest = hashlib.sha256("\n".join(f"{f['url']} {f['revision']}" for f in files).encode()).hexdigest()[:12]
    # A cache name and a log line: keep it to plain characters.
    return re.sub(r"[^0-9A-Za-z.+_-]", "_", version) + "-" + digest


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__.strip().splitlines()[2].strip())
    site, version = pathlib.Path(argv[1]), argv[2]
    worker = site / WORKER
    text = worker.read_text(encoding="utf-8") if worker.is_file() else ""
    if not LINE.search(text):
        sys.exit(f"web_precache: {worker} has no unbuilt PRECACHE line to fill in (already written, or not the game's worker)")
    files = entries(site)
    name = build_name(version, files)
    listed = json.dumps({"build": name, "files": files}, separators=(",", ":"))
    worker.write_text(LINE.sub(lambda _: f"const PRECACHE = {listed};", text, count=1), encoding="utf-8")
    print(f"web: offline copy of build {name}, {len(files)} files")


if __name__ == "__main__":
    main(sys.argv)
