#!/usr/bin/env python3
"""Prepares the game's files for the browser.

    python3 tools/web_assets.py CONTENT_DIR ASSETS_DIR OUT_DIR [MAX_PIXELS_PER_UNIT]

Writes OUT/content (the scenes, manifests and settings the engine reads) and OUT/assets:
sprite sheets no denser than a phone's screen needs (MAX_PIXELS_PER_UNIT, default 200: a
landscape phone at pixel ratio 3 shows the 6-unit-high safe area on about 1170 pixels) with
their frame rectangles scaled to match, and every sound as MP3, which every phone browser
decodes. Sheets that are already small enough keep their pixels.

Pages are stored as lossless WebP (the same pixels, the colour under transparent pixels
included, at less than half the bytes of the PNG); each is decoded again here and compared
with its PNG, so a page that would not look exactly the same stops the build.
"""
import json
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path


def run(*cmd):
    result = subprocess.run(cmd, capture_output=True, text=True)
    if result.returncode != 0:
        raise SystemExit(f"web_assets: {' '.join(cmd)} failed: {result.stderr.strip()}")
    return result.stdout


def newer(out, *inputs):
    return out.exists() and all(out.stat().st_mtime >= i.stat().st_mtime for i in inputs)


def copy_content(content, out):
    # Only what the engine reads at run time: no art sources, no sound recipes. Scenes include
    # files from folders of their own.
    for sub, pattern in (("scenes", "**/*.json"), ("sprites", "*.json"), ("sounds", "*.json"), (".", "settings.json")):
        for f in (content / sub).glob(pattern):
            dest = out / "content" / sub / f.relative_to(content / sub)
            dest.parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(f, dest)


def pixels_per_unit(manifest, rects):
    if isinstance(manifest.get("pixelsPerUnit"), (int, float)):
        return float(manifest["pixelsPerUnit"])
    # Without the field: the densest frame decides.
    best = 0.0
    for name, frame in manifest.get("frames", {}).items():
        size = frame.get("size") if isinstance(frame, dict) else None
        if name in rects and size and size[0] > 0:
            best = max(best, rects[name][2] / size[0])
    return best


def webp_name(page):
    return str(Path(page).with_suffix(".webp"))


def same_pixels(png, webp):
    """True when the WebP decodes to the PNG's pixels, alpha and the colour under it included."""
    want = subprocess.run(["convert", str(png), "-depth", "8", "RGBA:-"], capture_output=True).stdout
    got = subprocess.run(["dwebp", "-quiet", str(webp), "-pam", "-o", "-"], capture_output=True).stdout
    # A PAM file is a text header ending in "ENDHDR\n", then RGBA rows from the top.
    mark = got.find(b"ENDHDR\n")
    return bool(want) and mark >= 0 and got[mark + 7:] == want


def to_webp(png, webp):
    run("cwebp", "-quiet", "-lossless", "-z", "9", "-exact", "-metadata", "none", str(png), "-o", str(webp))
    if not same_pixels(png, webp):
        raise SystemExit(f"web_assets: {webp} does not hold the same pixels as {png}")


def prepare_sheet(content, assets, out, scratch, name, limit, pool):
    """The sheet's pages for the browser, as WebP, and its frame rectangles to match."""
    src_png = assets / "sprites" / f"{name}.png"
    src_json = assets / "sprites" / f"{name}.sheet.json"
    manifest_file = content / "sprites" / f"{name}.json"
    if not src_png.exists() or not src_json.exists():
        raise SystemExit(f"web_assets: the sheet {src_png} is missing (build the art first)")
    dest_json = out / "assets" / "sprites" / f"{name}.sheet.json"
    dest_json.parent.mkdir(parents=True, exist_ok=True)
    scratch.mkdir(parents=True, exist_ok=True)
    sheet = json.loads(src_json.read_text())
    # A sheet may be split into pages (one per group of scenes); the first is <name>.png.
    pages = sheet.get("pages") or [src_png.name]
    sources = [assets / "sprites" / page for page in pages]
    outputs = [out / "assets" / "sprites" / webp_name(page) for page in pages]
    if newer(dest_json, src_json, manifest_file, Path(__file__), *sources) and all(newer(o, dest_json) for o in outputs):
        return []
    rects = sheet.get("frames", {})
    ppu = pixels_per_unit(json.loads(manifest_file.read_text()), rects)
    scale = limit / ppu if ppu > limit else 1.0
    factors = []
    fitted = []
    for page, page_src in zip(pages, sources):
        if scale >= 1.0:
            fitted.append(page_src)
            factors.append((1.0, 1.0))
            continue
        page_fit = scratch / page
        width, height = (int(v) for v in run("identify", "-format", "%w %h", str(page_src)).split())
        new_w, new_h = max(1, round(width * scale)), max(1, round(height * scale))
        run("convert", str(page_src), "-filter", "Triangle", "-resize", f"{new_w}x{new_h}!", "-strip", f"PNG32:{page_fit}")
        fitted.append(page_fit)
        factors.append((new_w / width, new_h / height))
    scaled = {}
    for frame, (x, y, w, h, *page) in rects.items():
        sx, sy = factors[page[0] if page else 0]
        # Whole pixels that stay inside the frame's padded cell.
        x0, y0 = round(x * sx), round(y * sy)
        scaled[frame] = [x0, y0, max(1, round((x + w) * sx) - x0), max(1, round((y + h) * sy) - y0)] + page
    fitted_sheet = dict(sheet, pages=[webp_name(p) for p in pages], frames=scaled)
    jobs = [pool.submit(to_webp, src, dest) for src, dest in zip(fitted, outputs)]

    def finish():
        for job in jobs:
            job.result()
        # Written last: its time tells the next build the pages are complete.
        dest_json.write_text(json.dumps(fitted_sheet, indent=1))
    return [finish]


def prepare_sound(src, dest):
    if newer(dest, src, Path(__file__)):
        return
    dest.parent.mkdir(parents=True, exist_ok=True)
    # Mono at 80 kbit/s: the clips are short effects and one tune.
    run("sox", str(src), "-C", "80", str(dest))


def main():
    if len(sys.argv) not in (4, 5):
        raise SystemExit(__doc__)
    content, assets, out = (Path(a) for a in sys.argv[1:4])
    limit = float(sys.argv[4]) if len(sys.argv) == 5 else 200.0
    copy_content(content, out)
    # Pages from an earlier build that stored them as PNG, or from a sheet since split otherwise.
    for stale in (out / "assets" / "sprites").glob("*.png"):
        stale.unlink()
    with ThreadPoolExecutor(max_workers=4) as pool:
        finishing = []
        for manifest in sorted((content / "sprites").glob("*.json")):
            finishing += prepare_sheet(content, assets, out, out.parent / "pages-fitted", manifest.stem, limit, pool)
        for finish in finishing:
            finish()
    for wav in sorted((assets / "sounds").glob("*.wav")):
        prepare_sound(wav, out / "assets" / "sounds" / f"{wav.stem}.mp3")


if __name__ == "__main__":
    main()
