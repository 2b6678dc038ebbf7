"""The browser build's packaging (tools/web_packages.py) and its pictures (tools/web_assets.py).

    python3 tests/tools/web_packages_test.py
"""
import hashlib
import json
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

TOOLS = Path(__file__).resolve().parents[2] / "tools"
sys.path.insert(0, str(TOOLS))
import web_assets  # noqa: E402
import web_packages  # noqa: E402


def sprite(collection, frame, **more):
    return dict({"name": frame, "sprite": {"collection": collection, "frame": frame}}, **more)


class Fixture:
    """A prepared files folder: three scenes, one sheet of five pages, four sounds."""

    def __init__(self, root):
        self.root = root
        scenes = root / "content" / "scenes"
        (scenes / "shared").mkdir(parents=True)
        (root / "content" / "sprites").mkdir(parents=True)
        sprites, sounds = root / "assets" / "sprites", root / "assets" / "sounds"
        sprites.mkdir(parents=True)
        sounds.mkdir(parents=True)
        (scenes / "index.json").write_text(json.dumps({"0": "title.json", "1": "selection.json", "2": "extra.json"}))
        title = [sprite("art", "sky"), sprite("art", "door", active=False), {"include": "shared/music.json"}]
        (scenes / "title.json").write_text(json.dumps({"objects": title}))
        (scenes / "shared" / "music.json").write_text(
            json.dumps({"objects": [{"name": "m", "audio": {"clip": "tune"}}]}))
        # The sky again: it stays where the title took it.
        selection = [sprite("art", "sky"), sprite("art", "plane"), {"name": "b", "audio": {"clip": "click"}}]
        (scenes / "selection.json").write_text(json.dumps({"objects": selection}))
        (scenes / "extra.json").write_text(json.dumps({"objects": [sprite("art", "star")]}))
        (root / "content" / "sprites" / "art.json").write_text('{"frames": {}}')
        pages = ["art.webp", "art.1.webp", "art.2.webp", "art.3.webp", "art.4.webp"]
        frames = {"sky": [0, 0, 4, 4, 0], "door": [0, 0, 4, 4, 1], "plane": [0, 0, 4, 4, 2],
                  "colour7": [0, 0, 4, 4, 3], "star": [0, 0, 4, 4, 4]}
        (sprites / "art.sheet.json").write_text(json.dumps({"pages": pages, "frames": frames}))
        for i, page in enumerate(pages):
            (sprites / page).write_bytes(bytes([i]) * (10 + i))
        for i, clip in enumerate(["tune", "click", "boom", "unused"]):
            (sounds / f"{clip}.mp3").write_bytes(bytes([100 + i]) * (20 + i))


class Grouping(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.files = Fixture(Path(self.tmp.name) / "files").root
        self.out = Path(self.tmp.name) / "out"

    def tearDown(self):
        self.tmp.cleanup()

    def test_files_go_with_the_first_scene_that_names_them_in_play_order(self):
        groups = dict(web_packages.group_files(self.files))
        self.assertEqual(list(dict(web_packages.group_files(self.files))),
                         ["scenes", "title", "title-more", "more", "selection", "extra"])
        cases = [
            ("scenes", {"content/scenes/index.json", "content/scenes/title.json", "content/scenes/shared/music.json",
                        "content/scenes/selection.json", "content/scenes/extra.json", "content/sprites/art.json",
                        "assets/sprites/art.sheet.json"}),
            # What the title shows, and no more: the first frame waits for this.
            ("title", {"assets/sprites/art.webp"}),
            # What it hides, and its sounds (from an included file).
            ("title-more", {"assets/sprites/art.1.webp", "assets/sounds/tune.mp3"}),
            # Named by no scene: the game picks it as it plays.
            ("more", {"assets/sprites/art.3.webp", "assets/sounds/boom.mp3", "assets/sounds/unused.mp3"}),
            ("selection", {"assets/sprites/art.2.webp", "assets/sounds/click.mp3"}),
            # A scene the play order does not list still has its package, after the others.
            ("extra", {"assets/sprites/art.4.webp"}),
        ]
        for name, files in cases:
            with self.subTest(name):
                self.assertEqual(set(groups[name]), files)
        every = [f for files in groups.values() for f in files]
        self.assertEqual(len(every), len(set(every)), "a file in two packages")

    def test_packages_hold_their_files_byte_for_byte_under_names_that_hash_them(self):
        listing = web_packages.write_packages(self.files, self.out)
        self.assertEqual([p["first"] for p in listing], [True, True, False, False, False, False])
        seen = set()
        for p in listing:
            blob = (self.out / p["file"]).read_bytes()
            self.assertEqual(len(blob), p["size"])
            self.assertIn(hashlib.sha256(blob).hexdigest()[:12], p["file"])
            texts = json.loads(blob) if p["file"].endswith(".json") else None
            for path, offset, size in p["files"]:
                want = (self.files / path.lstrip("/")).read_bytes()
                got = texts[path].encode() if texts is not None else blob[offset:offset + size]
                self.assertEqual(got, want, path)
                self.assertEqual(size, len(want), path)
                seen.add(path)
        everything = {"/" + f.relative_to(self.files).as_posix() for f in self.files.rglob("*") if f.is_file()}
        self.assertEqual(seen, everything)
        script = (self.out / "packages.js").read_text()
        self.assertEqual(json.loads(script[script.index("=") + 1:].strip().rstrip(";")), listing)

    def test_a_rebuild_replaces_the_old_packages(self):
        first = {p["file"] for p in web_packages.write_packages(self.files, self.out)}
        (self.files / "assets" / "sounds" / "click.mp3").write_bytes(b"another click")
        second = {p["file"] for p in web_packages.write_packages(self.files, self.out)}
        on_disk = {f.name for f in self.out.iterdir() if f.name != "packages.js"}
        self.assertEqual(on_disk, second)
        self.assertEqual(len(first - second), 1, "only the package with the changed sound has a new name")


@unittest.skipUnless(all(shutil.which(t) for t in ("cwebp", "dwebp", "convert", "compare")), "no webp or ImageMagick tools")
class Pictures(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = Path(self.tmp.name)
        # A soft-edged shape with transparent surroundings, as the art's pages are.
        self.png = self.dir / "page.png"
        subprocess.run(["convert", "-size", "96x64", "xc:none", "-fill", "#3a7fc4", "-draw", "roundrectangle 8,8 88,56 12,12",
                        "-blur", "0x2", f"PNG32:{self.png}"], check=True)

    def tearDown(self):
        self.tmp.cleanup()

    def test_a_page_within_the_budget_passes_and_one_that_strays_stops_the_build(self):
        webp = self.dir / "page.webp"
        web_assets.to_webp(self.png, webp, self.dir)  # raises when over the budget
        self.assertTrue(webp.stat().st_size > 0)
        # The same shape a little darker: every coloured pixel more than 4/255 away.
        darker = self.dir / "darker.png"
        subprocess.run(["convert", str(self.png), "-channel", "RGB", "-evaluate", "subtract", "4%", f"PNG32:{darker}"], check=True)
        stray = self.dir / "stray.webp"
        subprocess.run(["cwebp", "-quiet", "-lossless", "-exact", str(darker), "-o", str(stray)], check=True)
        with self.assertRaises(SystemExit) as caught:
            web_assets.check_pixels(self.png, stray, self.dir)
        self.assertIn("strays from", str(caught.exception))


if __name__ == "__main__":
    unittest.main()
