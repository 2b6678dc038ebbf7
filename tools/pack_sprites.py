#!/usr/bin/env python3
"""Rasterizes the sprite collections and packs each into one sheet.

    python3 tools/pack_sprites.py CONTENT_DIR ASSETS_DIR

For every content/sprites/<collection>.json this writes the pages assets/sprites/<collection>.png,
<collection>.1.png, ... and <collection>.sheet.json ({"pages": [file, ...], "frames": {name:
[x, y, w, h, page]}, "opaque": [name, ...]}, pixels, origin top left).

Frames are put on pages by the scenes whose files name them (content/scenes/*.json, with the
files they include), so a scene decodes and holds little that it does not draw: frames named by
the same scenes (and shown, or hidden, as each scene loads) share a page;
groups too small to be worth a page of their own, and small frames no scene names, share the
collection's first page; a large frame no scene names (one the game picks at run time) has a
page to itself. Frames are drawn by rsvg-convert at size * pixelsPerUnit and placed by a shelf packer;
ImageMagick's convert assembles the sheet. A frame with no pixel that lets anything through is
listed as opaque, so the game can draw it without blending; its edge pixels are repeated into
its padding, so filtering at its border never mixes in the transparent gap. Beside every page
<page>.bgra holds the same pixels uncompressed (an 8-byte tag, width and height as 32-bit little-endian
numbers, then B, G, R, A bytes row by row from the top), so the desktop game reads its pages
instead of inflating them; the web build takes the PNGs only. A collection whose outputs are newer than its manifest, its SVGs
and this script is left alone. Whatever happens, the sheets on disk are checked against the
manifests before the script succeeds.
"""
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from scene_includes import IncludeError, load_scene

MAX_WIDTH = 4096
OWN_PAGE = 250_000  # pixels: a group of frames at least this large gets a page of its own
PAD = 2  # transparent pixels round every frame, so filtering never picks up a neighbour


class ContentError(Exception):
    pass


def number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


def pair(value):
    return isinstance(value, list) and len(value) == 2 and all(number(v) for v in value)


def load_manifest(path, art):
    where = f"{path}"
    try:
        data = json.loads(path.read_text())
    except json.JSONDecodeError as e:
        raise ContentError(f"{where}: not valid JSON: {e}")
    ppu = data.get("pixelsPerUnit")
    if not number(ppu) or ppu <= 0:
        raise ContentError(f"{where}: pixelsPerUnit: expected a positive number")
    frames = data.get("frames")
    if not isinstance(frames, dict) or not frames:
        raise ContentError(f"{where}: frames: expected an object with at least one frame")
    out = {}
    for name, frame in frames.items():
        at = f'{where}: frame "{name}"'
        if not isinstance(frame, dict):
            raise ContentError(f"{at}: expected an object")
        svg = frame.get("svg")
        if not isinstance(svg, str) or not svg:
            raise ContentError(f"{at}: svg: expected a path relative to content/art")
        size = frame.get("size")
        if not pair(size) or min(size) <= 0:
            raise ContentError(f"{at}: size: expected 2 positive numbers")
        pivot = frame.get("pivot", [0.5, 0.5])
        if not pair(pivot) or not all(0 <= v <= 1 for v in pivot):
            raise ContentError(f"{at}: pivot: expected 2 numbers from 0 to 1")
        file = art / svg
        if not file.is_file():
            raise ContentError(f"{at}: svg: {file} does not exist")
        w, h = (max(1, round(v * ppu)) for v in size)
        if w > MAX_WIDTH - 2 * PAD:
            raise ContentError(f"{at}: size: {w} px is wider than a sheet ({MAX_WIDTH} px)")
        out[name] = (file, w, h)
    return out


def aspect_warning(collection, name, file, w, h):
    """Names frames whose picture would be stretched: the SVG's viewBox and the size disagree."""
    m = re.search(r'viewBox="\s*[-\d.]+[\s,]+[-\d.]+[\s,]+([\d.]+)[\s,]+([\d.]+)', file.read_text())
    if m:
        vw, vh = float(m.group(1)), float(m.group(2))
        if abs((vw / vh) / (w / h) - 1) > 0.03:
            print(f'pack_sprites: warning: {collection} frame "{name}" is {w}x{h} px but {file.name} is {vw:g}x{vh:g};'
                  " it will be stretched", file=sys.stderr)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise ContentError(f"{path}: not a PNG")
    return struct.unpack(">II", head[16:24])


def shelf_rows(sizes, order, width):
    placed, x, y, shelf, used = {}, 0, 0, 0, 0
    for name in order:
        w, h = sizes[name]
        if x + w + 2 * PAD > width:
            x, y, shelf = 0, y + shelf, 0
        placed[name] = (x + PAD, y + PAD, w, h)
        x += w + 2 * PAD
        used = max(used, x)
        shelf = max(shelf, h + 2 * PAD)
    return placed, used, y + shelf


def shelf_pack(sizes):
    """Places (w, h) boxes on shelves, tallest first, trying sheet widths for the smallest sheet
    no more than MAX_WIDTH on a side (what every GPU takes) nor lopsided. Returns positions and size."""
    order = sorted(sizes, key=lambda n: (-sizes[n][1], -sizes[n][0], n))
    widest = max(w for w, _ in sizes.values()) + 2 * PAD
    best = None
    for width in range(widest, MAX_WIDTH + 1, 32):
        placed, w, h = shelf_rows(sizes, order, width)
        key = (max(w, h) > MAX_WIDTH or max(w, h) > 4 * min(w, h), w * h, max(w, h))
        if best is None or key < best[0]:
            best = (key, placed, w, h)
    return best[1:]


def scene_use(content):
    """{(collection, frame): {use, ...}} for every sprite, animation and particle, a use being the
    scene file stem, with " (hidden)" added where the frame's object is inactive as the scene
    loads: a scene's first frame waits only for the pages of what it shows, so frames it shows
    and frames it hides are kept apart."""
    use = {}

    def walk(node, scene, shown):
        if isinstance(node, dict):
            shown = shown and node.get("active") is not False
            collection = node.get("collection")
            if isinstance(collection, str):
                names = [node.get("frame")] + list((node.get("animation") or {}).get("frames", []))
                for name in names:
                    if isinstance(name, str):
                        use.setdefault((collection, name), set()).add(scene if shown else f"{scene} (hidden)")
            for value in node.values():
                walk(value, scene, shown)
        elif isinstance(node, list):
            for value in node:
                walk(value, scene, shown)

    for file in sorted((content / "scenes").glob("*.json")):
        try:
            walk(load_scene(file), file.stem, True)
        except json.JSONDecodeError as e:
            raise ContentError(f"{file}: not valid JSON: {e}")
        except (IncludeError, OSError) as e:
            raise ContentError(str(e))
    return use


def paginate(collection, frames, use):
    """Page number of every frame: 0 is the shared page."""
    groups = {}
    for name in frames:
        scenes = frozenset(use.get((collection, name), ()))
        groups.setdefault(scenes, []).append(name)
    page_of, pages = {}, 1
    unnamed_small = []
    for scenes in sorted(groups, key=lambda k: sorted(k)):
        names = groups[scenes]
        if not scenes:
            for name in names:
                _, w, h = frames[name]
                if w * h < OWN_PAGE / 2:
                    unnamed_small.append(name)
                else:
                    page_of[name], pages = pages, pages + 1
        elif sum(frames[n][1] * frames[n][2] for n in names) < OWN_PAGE:
            page_of.update((n, 0) for n in names)
        else:
            page_of.update((n, pages) for n in names)
            pages += 1
    # Those the game picks at run time wait on a page of their own rather than weigh on every scene.
    page_of.update((n, pages) for n in unnamed_small)
    # Page numbers must not leave a gap: an empty shared page is dropped.
    used = sorted(set(page_of.values()))
    renumber = {old: new for new, old in enumerate(used)}
    return {n: renumber[p] for n, p in page_of.items()}


def page_file(collection, page):
    return f"{collection}.png" if page == 0 else f"{collection}.{page}.png"


RAW_TAG = b"SKYPAGE1"


def raw_file(png_name):
    return png_name[: -len(".png")] + ".bgra"


def write_raw(png, out):
    """The page's pixels as the game reads them without decoding."""
    w, h = png_size(png)
    r = subprocess.run(["convert", str(png), "-depth", "8", "BGRA:-"], capture_output=True)
    if r.returncode != 0 or len(r.stdout) != w * h * 4:
        raise ContentError(f"convert could not unpack {png}: {r.stderr.decode(errors='replace').strip()}")
    tmp = out.with_name(out.name + ".tmp")
    tmp.write_bytes(RAW_TAG + struct.pack("<II", w, h) + r.stdout)
    os.replace(tmp, out)


def rasterize(job):
    file, w, h, out = job
    r = subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-f", "png", "-o", str(out), str(file)],
                       capture_output=True, text=True)
    if r.returncode != 0 or not out.exists():
        return f"rsvg-convert failed on {file}: {r.stderr.strip()}"
    if png_size(out) != (w, h):
        return f"rsvg-convert made {file} {png_size(out)} instead of {(w, h)}"
    return None


def is_opaque(png):
    r = subprocess.run(["identify", "-format", "%[opaque]", str(png)], capture_output=True, text=True)
    if r.returncode != 0:
        raise ContentError(f"identify failed on {png}: {r.stderr.strip()}")
    return r.stdout.strip().lower() == "true"


def extrude(png):
    """The frame grown by PAD on every side, the new pixels copies of the nearest edge pixel."""
    out = png.with_name(png.stem + "_extruded.png")
    w, h = png_size(png)
    r = subprocess.run(["convert", str(png), "-set", "option:distort:viewport", f"{w + 2 * PAD}x{h + 2 * PAD}-{PAD}-{PAD}",
                        "-virtual-pixel", "Edge", "-filter", "point", "-distort", "SRT", "0", "+repage", f"PNG32:{out}"],
                       capture_output=True, text=True)
    if r.returncode != 0 or png_size(out) != (w + 2 * PAD, h + 2 * PAD):
        raise ContentError(f"convert could not pad {png}: {r.stderr.strip()}")
    return out


def up_to_date(outputs, inputs):
    if not all(p.exists() for p in outputs):
        return False
    oldest = min(p.stat().st_mtime for p in outputs)
    return all(p.stat().st_mtime <= oldest for p in inputs)


def build(collection, frames, page_of, out_dir, pool, scratch):
    names = list(frames)
    jobs = {n: (frames[n][0], frames[n][1], frames[n][2], scratch / f"{collection}_{i}.png") for i, n in enumerate(names)}
    failures = [e for e in pool.map(rasterize, jobs.values()) if e]
    if failures:
        raise ContentError(f"{collection}: " + "; ".join(failures))
    opaque = set(n for n, o in zip(names, pool.map(is_opaque, [jobs[n][3] for n in names])) if o)
    placed, files = {}, []
    for page in range(max(page_of.values()) + 1):
        on_page = [n for n in names if page_of[n] == page]
        spots, width, height = shelf_pack({n: frames[n][1:] for n in on_page})
        if height > MAX_WIDTH:
            raise ContentError(f"{collection}: the frames need a {width}x{height} sheet; split the collection")
        cmd = ["convert", "-size", f"{width}x{height}", "xc:none"]
        for n in on_page:
            png = jobs[n][3]
            x, y, _, _ = spots[n]
            if n in opaque:
                png, x, y = extrude(png), x - PAD, y - PAD
            cmd += [str(png), "-geometry", f"+{x}+{y}", "-composite"]
        file = out_dir / page_file(collection, page)
        tmp_png = file.with_name(file.name + ".tmp.png")
        cmd += ["-strip", f"PNG32:{tmp_png}"]
        r = subprocess.run(cmd, capture_output=True, text=True)
        if r.returncode != 0:
            raise ContentError(f"{collection}: convert failed: {r.stderr.strip()}")
        os.replace(tmp_png, file)
        write_raw(file, out_dir / raw_file(file.name))
        placed.update((n, list(spots[n]) + [page]) for n in on_page)
        files.append(file.name)
        print(f"pack_sprites: {collection}: {len(on_page)} frames on {width}x{height} ({file.name})")
    kept = set(files) | {raw_file(f) for f in files}
    for pattern in (f"{collection}.*.png", f"{collection}.bgra", f"{collection}.*.bgra"):
        for stale in out_dir.glob(pattern):
            if stale.name not in kept:
                stale.unlink()
    sheet_json = out_dir / f"{collection}.sheet.json"
    rows = ",\n".join(f"  {json.dumps(n)}: {json.dumps(placed[n])}" for n in names)
    tmp_json = sheet_json.with_name(sheet_json.name + ".tmp")
    tmp_json.write_text('{"pages": ' + json.dumps(files) + ',\n"frames": {\n' + rows + '\n},\n"opaque": ' +
                        json.dumps(sorted(opaque)) + "}\n")
    os.replace(tmp_json, sheet_json)


def verify(collection, frames, out_dir):
    """The sheet on disk must hold exactly the manifest's frames, at their sizes, inside their pages."""
    sheet_json = out_dir / f"{collection}.sheet.json"
    try:
        sheet = json.loads(sheet_json.read_text())
        rects, pages = sheet["frames"], sheet["pages"]
    except (OSError, ValueError, KeyError) as e:
        raise ContentError(f"{sheet_json}: unreadable sheet: {e}")
    missing = sorted(set(frames) - set(rects))
    extra = sorted(set(rects) - set(frames))
    if missing or extra:
        raise ContentError(f"{sheet_json}: frames differ from the manifest; missing {missing}, unexpected {extra}")
    sizes = []
    for page in pages:
        width, height = png_size(out_dir / page)
        if max(width, height) > MAX_WIDTH:
            raise ContentError(f"{out_dir / page}: {width}x{height} px, more than {MAX_WIDTH} on a side")
        sizes.append((width, height))
        raw = out_dir / raw_file(page)
        try:
            with open(raw, "rb") as f:
                head = f.read(16)
            raw_size = raw.stat().st_size
        except OSError as e:
            raise ContentError(f"{raw}: unreadable page: {e}")
        if head[:8] != RAW_TAG or struct.unpack("<II", head[8:16]) != (width, height) or raw_size != 16 + 4 * width * height:
            raise ContentError(f"{raw}: does not hold the {width}x{height} pixels of {page}")
    for name, rect in rects.items():
        x, y, w, h, page = rect if len(rect) == 5 else (*rect, -1)
        fits = 0 <= page < len(sizes) and x >= 0 and y >= 0 and x + w <= sizes[page][0] and y + h <= sizes[page][1]
        if (w, h) != tuple(frames[name][1:]) or not fits:
            raise ContentError(f'{sheet_json}: frame "{name}" {rect} does not fit the manifest or its page')


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    content, assets = Path(argv[0]), Path(argv[1])
    art = content / "art"
    manifests = sorted((content / "sprites").glob("*.json"))
    if not manifests:
        raise ContentError(f"{content / 'sprites'}: no collection manifests")
    out_dir = assets / "sprites"
    out_dir.mkdir(parents=True, exist_ok=True)
    collections = {m.stem: load_manifest(m, art) for m in manifests}
    for collection, frames in collections.items():
        for name, (file, w, h) in frames.items():
            aspect_warning(collection, name, file, w, h)
    use = scene_use(content)
    scenes = sorted((content / "scenes").rglob("*.json"))
    workers = max(1, min(8, os.cpu_count() or 1))
    scratch = Path(tempfile.mkdtemp(prefix="sky_sprites_"))
    try:
        with ThreadPoolExecutor(workers) as pool:
            for manifest in manifests:
                collection = manifest.stem
                frames = collections[collection]
                page_of = paginate(collection, frames, use)
                outputs = [out_dir / page_file(collection, p) for p in set(page_of.values())]
                outputs += [out_dir / raw_file(page_file(collection, p)) for p in set(page_of.values())]
                outputs.append(out_dir / f"{collection}.sheet.json")
                inputs = [manifest, Path(__file__)] + scenes + sorted({f for f, _, _ in frames.values()})
                if up_to_date(outputs, inputs):
                    print(f"pack_sprites: {collection}: up to date")
                else:
                    build(collection, frames, page_of, out_dir, pool, scratch)
                verify(collection, frames, out_dir)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except ContentError as e:
        print(f"pack_sprites: error: {e}", file=sys.stderr)
        sys.exit(1)
