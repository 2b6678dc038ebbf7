#!/usr/bin/env python3
"""Splits the browser's game files into packages by scene, in the order a child meets them.

    python3 tools/web_packages.py FILES_DIR OUT_DIR

FILES_DIR is what tools/web_assets.py wrote (content/, assets/). OUT_DIR gets one file per
package, named <group>.<hash>.pkg (the files' bytes one after another) or, for a package of
text only, <group>.<hash>.json ({path: text}, which hosts compress as they send it); the hash
is of the file's bytes, so a changed package has a new name and a cache never serves an old
one. And
packages.js, which the game's loader is built with: the packages in the order they are
fetched, each with its files as [path, offset, size].

- "scenes": every scene, manifest, sheet and setting (the engine reads them all as it starts),
  and "title": the pictures the title shows as it loads. The game starts once both are there.
- "title-more": what the title hides as it loads and its sounds, fetched first after the first
  frame (a sound cannot play before the first touch anyway).
- "more": what no scene names (pictures and sounds the game picks as it plays).
- then one package per other scene, in PLAY_ORDER: the pictures and sounds it names that no
  scene before it named.
A file the game asks for before its package has arrived has that package fetched at once,
beside the queue.
"""
import hashlib
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from scene_includes import load_scene  # noqa: E402

# Scene files by the order a child plays them: the title, the plane to choose, the first
# repair, its finale, then the other plane and the how-to screen.
# What the game cannot start without: fetched before main runs, the others after the first frame.
FIRST = ("scenes", "title")

PLAY_ORDER = ["title", "selection", "repair_plane1", "finale", "repair_plane2", "instruction"]


def strings_of(node, out):
    if isinstance(node, str):
        out.add(node)
    elif isinstance(node, dict):
        for key, value in node.items():
            strings_of(value, out)
    elif isinstance(node, list):
        for value in node:
            strings_of(value, out)
    return out


def sprite_uses(node, out, shown=True):
    """{(collection, frame): shown} of every sprite, animation and particle under node; shown is
    false where every object that names the frame is inactive as the scene loads."""
    if isinstance(node, dict):
        shown = shown and node.get("active") is not False
        collection = node.get("collection")
        if isinstance(collection, str):
            for name in [node.get("frame")] + list((node.get("animation") or {}).get("frames", [])):
                if isinstance(name, str):
                    out[(collection, name)] = out.get((collection, name), False) or shown
        for value in node.values():
            sprite_uses(value, out, shown)
    elif isinstance(node, list):
        for value in node:
            sprite_uses(value, out, shown)
    return out


def scene_order(scenes_dir):
    """Scene file stems, PLAY_ORDER first, then any others by their index."""
    index = json.loads((scenes_dir / "index.json").read_text())
    stems = [Path(index[k]).stem for k in sorted(index, key=lambda k: int(k) if k.isdigit() else 1 << 30)]
    return [s for s in PLAY_ORDER if s in stems] + [s for s in stems if s not in PLAY_ORDER]


def group_files(files_dir):
    """[(group, [relative path, ...]), ...] in the order the groups are fetched."""
    content, sprites, sounds = files_dir / "content", files_dir / "assets" / "sprites", files_dir / "assets" / "sounds"
    scenes_dir = content / "scenes"
    # Each page of each sheet, by the frames on it.
    page_of = {}
    for sheet_file in sorted(sprites.glob("*.sheet.json")):
        collection = sheet_file.name[: -len(".sheet.json")]
        sheet = json.loads(sheet_file.read_text())
        pages = sheet.get("pages") or [f"{collection}.png"]
        for frame, rect in sheet.get("frames", {}).items():
            page_of[(collection, frame)] = f"assets/sprites/{pages[rect[4] if len(rect) > 4 else 0]}"
    clips = {p.stem: f"assets/sounds/{p.name}" for p in sorted(sounds.glob("*")) if p.is_file()}

    rel = lambda p: p.relative_to(files_dir).as_posix()  # noqa: E731
    first = sorted(rel(p) for p in content.rglob("*") if p.is_file())
    first += sorted(rel(p) for p in sprites.glob("*.sheet.json"))
    taken = set(first)
    groups = []
    for stem in scene_order(scenes_dir):
        scene = load_scene(scenes_dir / f"{stem}.json", scenes_dir)
        uses = sprite_uses(scene, {})
        shown = {page_of[u] for u, s in uses.items() if s and u in page_of} - taken
        hidden = {page_of[u] for u in uses if u in page_of} - taken - shown
        noises = {clips[s] for s in strings_of(scene, set()) if s in clips} - taken
        taken.update(shown, hidden, noises)
        if not groups:
            # The first frame waits only for what the title shows.
            groups.append(("scenes", first))
            groups.append(("title", sorted(shown)))
            groups.append(("title-more", sorted(hidden) + sorted(noises)))
            # Next what the game picks as it plays (a plane's colours, the door's digits):
            # which scene asks for it first is not known here.
            groups.append(("more", None))
        else:
            groups.append((stem, sorted(shown | hidden) + sorted(noises)))
    everything = sorted(rel(p) for p in (files_dir / "assets").rglob("*") if p.is_file())
    rest = [f for f in everything if f not in taken]
    return [(name, rest if files is None else files) for name, files in groups if files or (files is None and rest)]


def write_packages(files_dir, out_dir):
    out_dir.mkdir(parents=True, exist_ok=True)
    for old in out_dir.glob("*.pkg"):
        old.unlink()
    for old in out_dir.glob("*.json"):
        old.unlink()
    listing = []
    for name, files in group_files(files_dir):
        if all(f.endswith(".json") for f in files):
            # Text goes as JSON, which a host compresses as it sends it (to a ninth, for scenes).
            texts = {"/" + f: (files_dir / f).read_text(encoding="utf-8") for f in files}
            blob = json.dumps(texts, ensure_ascii=False, separators=(",", ":")).encode()
            entries, suffix = [[path, 0, len(text.encode())] for path, text in texts.items()], "json"
        else:
            blob, entries, suffix = bytearray(), [], "pkg"
            for f in files:
                data = (files_dir / f).read_bytes()
                entries.append(["/" + f, len(blob), len(data)])
                blob += data
        file = f"{name}.{hashlib.sha256(blob).hexdigest()[:12]}.{suffix}"
        (out_dir / file).write_bytes(blob)
        listing.append({"name": name, "file": file, "size": len(blob), "first": name in FIRST, "files": entries})
    script = ("// Written by tools/web_packages.py: the game's packages in the order they are fetched.\n"
              "Module['skyPackageList'] = " + json.dumps(listing, separators=(",", ":")) + ";\n")
    target = out_dir / "packages.js"
    # Left alone when unchanged, so the game is not linked again for nothing.
    if not target.exists() or target.read_text() != script:
        target.write_text(script)
    return listing


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    for p in write_packages(Path(sys.argv[1]), Path(sys.argv[2])):
        print(f"web_packages: {p['file']}: {len(p['files'])} files, {p['size'] / 1000:.0f} kB")


if __name__ == "__main__":
    main()
