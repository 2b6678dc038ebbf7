#!/usr/bin/env python3
"""Prepares the game's files for the browser.

    python3 tools/web_assets.py CONTENT_DIR ASSETS_DIR OUT_DIR [MAX_PIXELS_PER_UNIT]

Writes OUT/content (the scenes, manifests and settings the engine reads) and OUT/assets:
sprite sheets no denser than a phone's screen needs (MAX_PIXELS_PER_UNIT, default 200: a
landscape phone at pixel ratio 3 shows the 6-unit-high safe area on about 1170 pixels) with
their frame rectangles scaled to match, and every sound as MP3, which every phone browser
decodes. Sheets that are already small enough keep their pixels.

Pages are stored as WebP, lossless but for its near-lossless step (the colour under transparent
pixels kept; less than half the bytes of the PNG); each is decoded again here and compared with
its PNG, so a page that strays beyond the budget below stops the build.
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


# How far a page may stray from its PNG, channel values out of 255: WebP's near-lossless mode
# at 40 moves values by at most 8, only where the art has edges and gradients (3.4 % of all the
# pages' pixels by more than 3), and makes the pages a quarter smaller than lossless WebP; side
# by side at three times the size, the pages look the same. The build checks every page.
NEAR_LOSSLESS = 40
MAX_CHANNEL_DIFF = 8
MAX_SHARE_OVER_3 = 0.15  # of a page's pixels with a channel more than 3 away (the worst page: 12 %)


def compare(png, decoded, *args):
    out = subprocess.run(["compare", "-metric", *args, str(png), str(decoded), "null:"], capture_output=True, text=True)
    return out.stderr.strip()


def check_pixels(png, webp, scratch):
    """The WebP decodes to the PNG's pixels within the budget above, alpha included."""
    decoded = scratch / (webp.name + ".png")
    run("dwebp", "-quiet", str(webp), "-o", str(decoded))
    try:
        # PAE prints "absolute (fraction)"; AE the number of pixels beyond the fuzz.
        peak = round(float(compare(png, decoded, "PAE").split("(")[1].rstrip(")")) * 255)
        over = int(float(compare(png, decoded, "AE", "-fuzz", "1.2%")))
        width, height = (int(v) for v in run("identify", "-format", "%w %h", str(png)).split())
    except (IndexError, ValueError):
        raise SystemExit(f"web_assets: {webp} could not be compared with {png}")
    finally:
        decoded.unlink(missing_ok=True)
    if peak > MAX_CHANNEL_DIFF or over > MAX_SHARE_OVER_3 * width * height:
        raise SystemExit(f"web_assets: {webp} strays from {png}: a channel by {peak}/255, {over} pixels by more than 3")


def to_webp(png, webp, scratch):
    run("cwebp", "-quiet", "-lossless", "-near_lossless", str(NEAR_LOSSLESS), "-z", "9", "-exact", "-metadata", "none",
        str(png), "-o", str(webp))
    check_pixels(png, webp, scratch)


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
    jobs = [pool.submit(to_webp, src, dest, scratch) for src, dest in zip(fitted, outputs)]

    def finish():
        for job in jobs:
            job.result()
        # Written last: its time tells the next build the pages are complete.
        dest_json.write_text(json.dumps(fitted_sheet, indent=1))
    return [finish]


SOUND_KBITS = 40  # kbit/s of an effect
TUNE_KBITS = 32  # of a clip longer than 8 s


def prepare_sound(src, dest):
    if newer(dest, src, Path(__file__)):
        return
    dest.parent.mkdir(parents=True, exist_ok=True)
    # Mono, at a low rate: the clips are short effects and one tune, made by synthesis and a
    # speech engine (noise under 9 kHz low-pass filters, plucked notes below 1.4 kHz), with little
    # above the encoder's cut-off at these rates. The tune, most of the bytes, goes at the lowest.
    seconds = float(run("soxi", "-D", str(src)))
    run("sox", str(src), "-C", str(TUNE_KBITS if seconds > 8 else SOUND_KBITS), str(dest))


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
