#!/usr/bin/env python3
"""Writes the parts of the repair scenes that are computed: the dirt marks on each aeroplane.

    python3 tools/make_scenes.py          # write content/scenes/generated/marks_plane1.json and _plane2
    python3 tools/make_scenes.py --check  # exit 1 if a committed marks file differs from what this writes
    python3 tools/make_scenes.py --playthrough 1   # a simulator script that plays aeroplane 1's repair

Everything else in content/scenes/ is written by hand (content/FORMAT.md describes the files):
each repair scene, repair_plane1.json and repair_plane2.json, includes its marks file with
`{"include": "generated/marks_planeN.json"}` in its list of objects. Do not edit the marks
files: edit this script or the scene and run it again.

The marks are spread evenly over the hull outline of the body art (content/art/bodies/, the
`hull` clip path) as the scene places it: the body object "char1" gives its centre and its
flip; the marks keep clear of the cracked windows "crackWindow1" to "crackWindow3" and the fan
button "fanbtn", so moving one of those in the scene calls for a run of this script (--check
says so). They are, in this order: 54 "dust" marks (the spray's and the brush's contacts, on
layer 12, which the scene's `contacts` pair with the tools' layers), 20 "pencildust", 20 "drop"
and 16 "soapBubble" marks.
Python 3 standard library only.
"""
import json
import math
import pathlib
import re
import sys

from scene_includes import load_scene

ROOT = pathlib.Path(__file__).resolve().parent.parent
SCENES = ROOT / "content" / "scenes"
ART = ROOT / "content" / "art"
GENERATED = "generated"

L_DIRT = 12  # the marks the spray touches; `contacts` pairs it with the spray's layer
O_PENCIL, O_DUST, O_DROP, O_BUBBLE = 9, 10, 12, 13  # the brown dirt hides the grey dust until brushed off

# Per aeroplane: its scene, the art of its hull, and how close the marks of each kind sit
# (spacing of the grid they are picked from, margin from the hull's edge); the jet's hull is
# slimmer than the propeller aeroplane's.
PLANES = {
    1: {"scene": "repair_plane1.json", "art": "plane1_body.svg", "dust_scale": 0.85,
        "dust": (0.36, 0.18), "pencildust": (0.5, 0.25), "drop": (0.5, 0.25), "soapBubble": (0.62, 0.3)},
    2: {"scene": "repair_plane2.json", "art": "plane2_body.svg", "dust_scale": 0.72,
        "dust": (0.27, 0.14), "pencildust": (0.38, 0.16), "drop": (0.38, 0.16), "soapBubble": (0.45, 0.2)},
}
WINDOW_CLEARANCE, FAN_BUTTON_CLEARANCE = 0.3, 0.42


def r(v):
    """Rounds for tidy files; keeps the code's own numbers (7 significant digits) intact."""
    if isinstance(v, float):
        v = float(f"{v:.7g}")
        if v == int(v) and abs(v) < 1e6:
            return int(v)
    return v


def vec(*values):
    return [r(float(v)) for v in values]


def mark(name, x, y, sprite, scale=None, layer=None, collider=None):
    o = {"name": name, "position": vec(x, y, 0)}
    if scale is not None:
        o["scale"] = vec(scale, scale, 1)
    if layer is not None:
        o["layer"] = layer
    o["sprite"] = sprite
    if collider is not None:
        o["collider"] = collider
    return o


def spr(frame, order, size, color=None):
    s = {"collection": "marks", "frame": frame, "order": order}
    if color is not None:
        s["color"] = color
    s["scale"] = vec(size, size, 1)
    return s


# --------------------------------------------------------------------------------------------
# The hull outline, from the art.

def bezier_path(d, samples=12):
    """Points along an SVG path made of M, C, L and Z (absolute), in viewBox units."""
    tokens = re.findall(r"[MCLZ]|-?\d+(?:\.\d+)?", d)
    pts, cur, i, cmd = [], (0.0, 0.0), 0, None
    while i < len(tokens):
        t = tokens[i]
        if t in "MCLZ":
            cmd = t
            i += 1
            if cmd == "Z":
                continue
        if cmd == "M":
            cur = (float(tokens[i]), float(tokens[i + 1]))
            pts.append(cur)
            i += 2
            cmd = "L"
        elif cmd == "L":
            cur = (float(tokens[i]), float(tokens[i + 1]))
            pts.append(cur)
            i += 2
        elif cmd == "C":
            c = [float(v) for v in tokens[i:i + 6]]
            p0, p1, p2, p3 = cur, (c[0], c[1]), (c[2], c[3]), (c[4], c[5])
            for k in range(1, samples + 1):
                s = k / samples
                u = 1 - s
                pts.append((u ** 3 * p0[0] + 3 * u * u * s * p1[0] + 3 * u * s * s * p2[0] + s ** 3 * p3[0],
                            u ** 3 * p0[1] + 3 * u * u * s * p1[1] + 3 * u * s * s * p2[1] + s ** 3 * p3[1]))
            cur = p3
            i += 6
        else:
            i += 1
    return pts


def hull_of(svg_file):
    text = (ART / "bodies" / svg_file).read_text()
    d = re.search(r'<clipPath id="hull"><path d="([^"]+)"', text).group(1)
    vb = [float(v) for v in re.search(r'viewBox="([^"]+)"', text).group(1).split()]
    return bezier_path(d), vb[2], vb[3]


def inside_poly(p, poly):
    x, y = p
    hit = False
    for (x1, y1), (x2, y2) in zip(poly, poly[1:] + poly[:1]):
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
            hit = not hit
    return hit


def dist_to_poly(p, poly):
    best = 1e9
    for (x1, y1), (x2, y2) in zip(poly, poly[1:] + poly[:1]):
        dx, dy = x2 - x1, y2 - y1
        t = max(0.0, min(1.0, ((p[0] - x1) * dx + (p[1] - y1) * dy) / (dx * dx + dy * dy or 1)))
        best = min(best, math.hypot(p[0] - x1 - t * dx, p[1] - y1 - t * dy))
    return best


class Plane:
    """One aeroplane as its repair scene shows it: the hull outline in scene coordinates, and
    the places the marks keep clear of."""

    def __init__(self, n):
        self.n = n
        self.params = PLANES[n]
        self.scene_file = SCENES / self.params["scene"]
        top = {o.get("name"): o for o in json.loads(self.scene_file.read_text())["objects"] if isinstance(o, dict)}
        body = self.need(top, "char1")
        self.cx, self.cy = body["position"][:2]
        # The art faces right; a flipped body shows the nose on the left.
        self.flip = -1 if body.get("sprite", {}).get("flipX") else 1
        self.avoid = [(*self.need(top, f"crackWindow{i}")["position"][:2], WINDOW_CLEARANCE) for i in (1, 2, 3)]
        self.avoid.append((*self.need(top, "fanbtn")["position"][:2], FAN_BUTTON_CLEARANCE))
        pts, w, h = hull_of(self.params["art"])
        # Art units (x right, y down, 100 to a world unit) around the picture's centre.
        self.hull = [(self.cx + self.flip * (x - w / 2) / 100, self.cy + (h / 2 - y) / 100) for x, y in pts]

    def need(self, top, name):
        if name not in top or "position" not in top[name]:
            raise SystemExit(f"{self.scene_file}: no object \"{name}\" with a position in the scene's own list "
                             "(the marks are placed around it)")
        return top[name]

    def places(self, count, kind, seed, avoid=(), jitter=0.08):
        """`count` places spread evenly over the hull, away from its edge by the kind's margin."""
        spacing, margin = self.params[kind]
        xs = [p[0] for p in self.hull]
        ys = [p[1] for p in self.hull]
        cands = []
        row = 0
        y = min(ys) + margin
        while y < max(ys) - margin + 1e-6:
            x = min(xs) + margin + (spacing / 2 if row % 2 else 0)
            while x < max(xs) - margin + 1e-6:
                p = (x, y)
                if inside_poly(p, self.hull) and dist_to_poly(p, self.hull) >= margin and \
                        all(math.hypot(p[0] - a[0], p[1] - a[1]) > a[2] for a in avoid):
                    cands.append(p)
                x += spacing
            y += spacing * 0.866
            row += 1
        if len(cands) < count:
            raise SystemExit(f"plane {self.n}: only {len(cands)} places for {count} {kind} marks (spacing {spacing})")
        # Evenly thin the candidates, then a small deterministic jitter so the grid does not show.
        picked = [cands[int(i * len(cands) / count)] for i in range(count)]
        out = []
        for i, (x, y) in enumerate(picked):
            a = (i * 2.399963 + seed) % (2 * math.pi)
            out.append((x + jitter * math.cos(a), y + jitter * math.sin(a)))
        return out

    def marks(self):
        objs = []
        ds = self.params["dust_scale"]
        for i, (x, y) in enumerate(self.places(54, "dust", 0.3, self.avoid, jitter=0.04), 1):
            objs.append(mark(f"dust{i}", x, y, spr("dust", O_DUST, ds), layer=L_DIRT, collider={}))
        for i, (x, y) in enumerate(self.places(20, "pencildust", 1.7, self.avoid), 1):
            objs.append(mark(f"pencildust{i}", x, y, {"collection": "marks", "frame": "pencildust", "order": O_PENCIL}))
        for i, (x, y) in enumerate(self.places(20, "drop", 4.1, jitter=0.1), 1):
            objs.append(mark(f"drop{i}", x, y, spr("drop", O_DROP, 1.3), scale=0.05))
        for i, (x, y) in enumerate(self.places(16, "soapBubble", 2.2, jitter=0.05), 1):
            objs.append(mark(f"soapBubble{i}", x, y, spr("soapBubble", O_BUBBLE, 1.75, color=[1, 1, 1, 0])))
        return objs


# --------------------------------------------------------------------------------------------

def render(objects):
    """One object a line: diffs stay readable, files stay small."""
    lines = ['{', '  "objects": [']
    lines += ["    " + json.dumps(o) + ("," if i < len(objects) - 1 else "") for i, o in enumerate(objects)]
    return "\n".join(lines + ["  ]", "}"]) + "\n"


def generated():
    return {SCENES / GENERATED / f"marks_plane{n}.json": render(Plane(n).marks()) for n in PLANES}


def playthrough(n):
    """A simulator script that plays a whole repair scene (n: 1 or 2) from the selection screen
    to the finale, with the tools dragged over the marks where the scene has them."""
    scene = load_scene(SCENES / PLANES[n]["scene"])
    pos = {}

    def walk(objs, ox=0.0, oy=0.0):
        for o in objs:
            x, y, _ = o["position"]
            pos[o["name"]] = (ox + x, oy + y)
            walk(o.get("children", []), ox + x, oy + y)

    walk(scene["objects"])
    out = ["wait 6.5", f"tap char{n}", "wait 1"]

    def sweep(names, secs=0.08, rounds=1):
        for _ in range(rounds):
            out.append("move -4.8 2.6 0.3")
            out.extend(f"move {x:.3f} {y:.3f} {secs}" for x, y in sorted(pos[k] for k in names))

    dust = [f"dust{i}" for i in range(1, 55)]
    out.append("press tool1"); sweep(dust); out += ["release", "wait 1.5"]
    out.append("press tool2"); sweep(dust); out += ["release", "wait 1.5"]
    out.append("press tool3")
    for i in range(1, 17):
        x, y = pos[f"soapBubble{i}"]
        out += [f"move {x:.3f} {y:.3f} 0.2", "wait 0.5"]
    out += ["release", "wait 1.5"]
    out += ["press tool4", "move 0 0.5 1", "move -2 0.5 2", "move 2 0.5 2", "move 0 0.5 1", "wait 0.5", "release", "wait 3.5"]
    out.append("press tool5"); sweep([f"drop{i}" for i in range(1, 21)], 0.1); out += ["release", "wait 1.5"]
    # Each dust mark fades twice and goes on the third touch.
    out.append("press tool6"); sweep([f"pencildust{i}" for i in range(1, 21)], 0.1, rounds=3); out += ["release", "wait 1.5"]
    out += ["press tool7", "move 0.5 0.5 0.5", "release", "wait 16.5"]
    for i in range(1, 6):
        x, y = pos[f"screw{i}"]
        out += ["press tool8", f"move {x:.3f} {y:.3f} 0.5", "release", "wait 5"]
    out += ["press tool9", "move 0.18 -1.25 0.5", "release", "wait 0.5"]
    out += ["tap tool9", "wait 1.0"] * 3
    out += ["wait 22", "tap fanbtn", "wait 1.6"]
    out += ["press tool11", "moveto fanEmptyFram 0.5", "release", "wait 17"]
    out += ["press fanUpperCover", "move 2 2 0.3", "release", "wait 2.2"]
    out += ["press fan", "move 2 2 0.3", "release", "wait 2.2"]
    out += ["press cleanedFan", "moveto fanEmptyFram 0.5", "release", "wait 0.5"]
    out += ["press cleanedUpperFram", "moveto fanEmptyFram 0.5", "release", "wait 1.8"]
    out += ["press tool11", "moveto fanEmptyFram 0.5", "release", "wait 14"]
    out += ["press tool12", "moveto char1 0.5", "release", "wait 12"]
    for w in range(1, 4):
        out += [f"tap crackWindow{w}", "wait 1.5"]
        for t in ("tool15", "tool14", "tool13"):
            out += [f"press {t}", "move -1 -0.5 3", "move 1 -0.5 3", "release", "wait 1.5"]
        out.append("wait 1.5")
    out += ["wait 1.5", "tap colorBtn", "wait 0.3", "tap seatBtn", "wait 0.3", "dump gamestate", "tap nextBatn", "wait 5"]
    return "\n".join(out) + "\n"


def main():
    if sys.argv[1:2] == ["--playthrough"]:
        sys.stdout.write(playthrough(int(sys.argv[2])))
        return 0
    check = "--check" in sys.argv[1:]
    stale = []
    for path, text in generated().items():
        json.loads(text)  # well-formed
        if check:
            if not path.exists() or path.read_text() != text:
                stale.append(str(path.relative_to(ROOT)))
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
    if check and stale:
        print("stale marks (run python3 tools/make_scenes.py):", ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
