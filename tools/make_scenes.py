#!/usr/bin/env python3
"""Writes the game's scenes: content/scenes/*.json.

    python3 tools/make_scenes.py          # write the scenes
    python3 tools/make_scenes.py --check  # exit 1 if a committed scene differs from what this writes
    python3 tools/make_scenes.py --playthrough 1   # a simulator script that plays aeroplane 1's repair

The scene files are committed; edit this script and run it again rather than editing the JSON.
Python 3 standard library only.

Coordinates are world units: the camera keeps a 10.6667 x 6 area in view (wider screens show
more at the sides), so everything that must be seen or touched stays within x +-5.2, y +-2.9.
Positions that the game's code moves objects to are fixed by the code; the authored places
here are chosen around them (tray places, the screws under the screwdriver's drop points, the
cracked windows above the hint hand's fingertip, the fan screws under the fan screwdriver).
"""
import json
import math
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SCENES = ROOT / "content" / "scenes"
ART = ROOT / "content" / "art"

CAMERA = {"center": [0, 0], "safeSize": [10.6667, 6.0], "background": [0.62, 0.82, 0.96]}
INK = [0.24, 0.23, 0.36, 1]  # the outline colour of the art, for plain bars


def r(v):
    """Rounds for tidy files; keeps the code's own numbers (7 significant digits) intact."""
    if isinstance(v, float):
        v = float(f"{v:.7g}")
        if v == int(v) and abs(v) < 1e6:
            return int(v)
    return v


def vec(*values):
    return [r(float(v)) for v in values]


def obj(name, x=0.0, y=0.0, *, z=0.0, rot=0.0, scale=None, sprite=None, active=None, layer=None, collider=None,
        box3d=None, audio=None, particles=None, button=None, components=None, children=None):
    o = {"name": name, "position": vec(x, y, z)}
    if rot:
        o["rotation"] = vec(0, 0, rot)
    if scale is not None:
        o["scale"] = vec(*scale) if len(scale) == 3 else vec(scale[0], scale[1], 1)
    if active is not None:
        o["active"] = active
    if layer is not None:
        o["layer"] = layer
    if sprite is not None:
        o["sprite"] = sprite
    if collider is not None:
        o["collider"] = collider
    if box3d:
        o["box3d"] = True
    if audio is not None:
        o["audio"] = audio
    if particles is not None:
        o["particles"] = particles
    if button is not None:
        o["button"] = button
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def spr(collection, frame, order, *, color=None, flip=False, scale=None, anim=None):
    s = {"collection": collection, "frame": frame, "order": order}
    if color is not None:
        s["color"] = [r(float(c)) for c in color]
    if flip:
        s["flipX"] = True
    if scale is not None:
        s["scale"] = vec(scale[0], scale[1], 1)
    if anim is not None:
        s["animation"] = anim
    return s


def anim(frames, fps, playing=False):
    return {"frames": frames, "fps": fps, "loop": True, "playing": playing}


def sound(name, *, loop=False, volume=1.0, clip=None):
    return obj(name, audio={"clip": clip or name, "loop": loop, "volume": r(volume), "playOnAwake": False})


def btn(target, method, enabled=True):
    return {"target": target, "method": method, "enabled": enabled}


TAP = 1.0  # world units: 9.7 mm on a 4.7-inch phone, as big as a small finger needs


def tap_box(scale):
    """A collider that takes a small picture's taps over a finger-sized square (on layer 0 it
    touches no tool)."""
    return {"size": vec(TAP / scale, TAP / scale)}


def music():
    """The background music: the first one survives every scene load, later ones remove themselves."""
    return obj("bgMusic", audio={"clip": "bgMusic", "loop": True, "volume": 0.45, "playOnAwake": True},
               components=[{"type": "BgSoundController"}])


def background(frame, y=0.0, scale=1.0):
    # 13.8 x 8.05 pictures, so that 4:3 and 20:9 screens see no edge; drawn at their own size,
    # one texel to a pixel in the 1280x720 window, they need no filtering.
    return obj("background", 0, y, scale=(scale, scale), sprite=spr("fx", frame, -100))


def cloud(name, frame, x, y, t, order=-90, scale=1.0):
    # Drifts right to left, jumps back off the right edge; starts where it is, so it is seen at once.
    return obj(name, x, y, scale=(scale, scale), sprite=spr("fx", frame, order, color=[1, 1, 1, 0.95]),
               components=[{"type": "CloudEffect", "finalx": -9.0, "finaly": y, "initialx": 9.0, "initialy": y, "time": t}])


# Soft particles: every colour list fades in and out, nothing blinks.
def stars_burst(order=30):
    return {"order": order, "playing": False, "loop": False, "duration": 0.6, "rate": 0, "burst": 28,
            "lifetime": [1.0, 1.6], "speed": [0.5, 1.4], "size": [0.25, 0.45], "gravity": [0, -0.35], "spread": 360,
            "direction": 90, "shape": [6.0, 2.2],
            "colors": [[1, 1, 1, 0], [1, 0.95, 0.7, 1], [1, 1, 1, 0.8], [1, 1, 1, 0]], "collection": "fx", "frame": "star"}


# --------------------------------------------------------------------------------------------
# The two aeroplanes, from their art: hull outlines for the marks, and where the parts sit.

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
    """One aeroplane as the repair scene shows it: nose to the left (the art is flipped), so
    that its tail is on the right where the hammer strikes and its nose wheel on the left."""

    def __init__(self, n):
        self.n = n
        if n == 1:
            self.body, self.tail, self.broken = "body1", "tail1", "char1brokenTail"
            self.cx, self.cy = 0.1, 0.5
            self.tail_at = (3.58, 0.99)     # tail centre from the body centre (nose-right art)
            svg = "plane1_body.svg"
            self.window_y, self.window_scale = 0.9, 1.0
            self.windows_x = [-2.42, -0.22, 1.732]
            # The three passes land between the windows and the fan button, below the windows.
            self.laser_rig = (-3.35, 0.0)
            self.scratch_y, self.scratch_scale = [0.3, -0.1, 0.2], 0.75
            self.hammer_rig = 0.9
            self.fan_btn = (-1.233848, 0.62)  # the laser's last hand points here
        else:
            self.body, self.tail, self.broken = "body21", "tail21", "char2brokenTail"
            self.cx, self.cy = 0.1, 0.45
            self.tail_at = (3.5, 0.62)
            svg = "plane2_body.svg"
            self.window_y, self.window_scale = 0.69, 0.8
            self.windows_x = [-1.47, -0.22, 1.732]
            self.laser_rig = (-2.9, 0.0)
            self.scratch_y, self.scratch_scale = [0.2, 0.2, 0.2], 0.7
            self.hammer_rig = 0.6
            self.fan_btn = (-1.5, 0.05)     # under the first window, left of the second scratch
        pts, w, h = hull_of(svg)
        # Hull in world coordinates: art (x right, y down, nose right) -> flipped world.
        self.hull = [self.world(((x - w / 2) / 100, (h / 2 - y) / 100)) for x, y in pts]

    def world(self, local):
        """A point of the nose-right art (body-local units) in the flipped scene."""
        return (self.cx - local[0], self.cy + local[1])

    def marks(self, count, spacing, margin, seed, avoid=(), jitter=0.08):
        """`count` places spread evenly over the hull, away from its edge by `margin`."""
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
            raise SystemExit(f"plane {self.n}: only {len(cands)} places for {count} marks (spacing {spacing})")
        # Evenly thin the candidates, then a small deterministic jitter so the grid does not show.
        picked = [cands[int(i * len(cands) / count)] for i in range(count)]
        out = []
        for i, (x, y) in enumerate(picked):
            a = (i * 2.399963 + seed) % (2 * math.pi)
            out.append((x + jitter * math.cos(a), y + jitter * math.sin(a)))
        return out


# --------------------------------------------------------------------------------------------
# Repair scenes (2: aeroplane 2, 3: aeroplane 1)

TS = "treatmentScene"

# Tray places (local = world, the tools are root objects): the first tray, then the later ones.
# The game holds the same places (src/game/repair/trayPlaces.hpp); the content test keeps them equal.
TRAY = {
    "tool1": (-3.851063, -2.435501), "tool2": (-1.358371, -2.490988), "tool3": (1.020095, -2.536035),
    "tool4": (3.38811, -2.312793), "tool5": (-2.636398, -2.41125), "tool6": (0.05633801, -2.34),
    "tool7": (3.186757, -2.071468), "tool8": (-2.636398, -2.41125), "tool9": (3.186757, -2.071468),
}

# Where the screwdriver drops on each screw (world), and the target rectangles around them.
SCREW_DROPS = [(0.2012309, -1.224884), (-0.5134746, -1.111695), (0.3144197, -0.6977478),
               (-3.442738, -1.235475), (-3.334036, -0.6410122)]
OIL_PLACES = [(1.292267, -0.06376606), (0.532, 0.009), (-2.453948, -0.01847804)]

# Layers: each contact counter reaches only the marks of its own step.
L_SPRAY, L_BRUSH, L_CLOTH, L_DUSTER = 8, 13, 14, 15
L_DIRT, L_DIRT_SPRAYED, L_DROPS, L_PENCILDUST = 12, 9, 10, 11
CONTACTS = [[L_SPRAY, L_DIRT], [L_BRUSH, L_DIRT_SPRAYED], [L_CLOTH, L_DROPS], [L_DUSTER, L_PENCILDUST]]

# Sorting orders.
O_TAIL, O_GEAR, O_BODY, O_PARTS, O_FANBTN, O_WINDOW, O_SCRATCH = 3, 4, 5, 6, 7, 8, 8
O_PENCIL, O_DUST, O_DROP, O_BUBBLE = 9, 10, 12, 13  # the brown dirt hides the grey dust until brushed off
O_HINT, O_SHELF, O_TOOL, O_LASER, O_UI = 16, 20, 40, 45, 60
O_DIALOG, O_HAND = 100, 120


def tool(name, x, y, frame, *, flip=False, rot=0.0, layer=None, counter=None, children=None, button=None,
         order=O_TOOL, sprite_scale=None, collection="tools"):
    extra = {}
    if counter:
        extra = {"layer": layer, "collider": {"dynamic": True}, "components": [{"type": counter}]}
    return obj(name, x, y, rot=rot, sprite=spr(collection, frame, order, flip=flip, scale=sprite_scale),
               children=children, button=button, **extra)


def hint(name, x, y, size=1.0):
    # The glowing ring that shows where the held tool goes; the code shows it while the tool is held.
    return obj(name, x, y, scale=(0, 0, 1), sprite=spr("tools", "instructionArrow", O_HINT, color=[1, 1, 1, 0.85],
                                                       scale=(size, size)))


def bar(name, x1, y1, x2, y2, width, order, color=INK):
    """A plain rounded bar from one point to another (landing-gear legs)."""
    length = math.hypot(x2 - x1, y2 - y1)
    angle = math.degrees(math.atan2(y2 - y1, x2 - x1))
    return obj(name, (x1 + x2) / 2, (y1 + y2) / 2, rot=angle, scale=(length, width),
               sprite=spr("ui", "rect", order, color=color))


def repair_scene(n):
    p = Plane(n)
    objs = []
    objs.append(obj(TS, components=[{"type": "treatmentScene"}]))
    objs.append(music())
    objs.append(background("hangar", y=0.35))
    objs.append(cloud("cloud1", "cloud3", -1.6, 2.05, 46, order=-99, scale=0.55))
    objs.append(cloud("cloud2", "cloud3", 1.9, 2.3, 58, order=-99, scale=0.45))

    # --- The aeroplane ---
    body_children = []
    objs.append(obj("char1", p.cx, p.cy, sprite=spr("bodies", p.body, O_BODY, flip=True)))
    tx, ty = p.tail_at
    objs.append(obj("Aeroplanetail", p.cx + tx, p.cy + ty, sprite=spr("tails", p.tail, O_TAIL, flip=True)))
    if n == 1:
        objs.append(obj("propeller", p.cx - 3.42, p.cy + 0.06, sprite=spr("plane", "propeller", O_PARTS)))
    # Landing gear: the main wheel is the pump's tyre (rect1's second place), the nose wheel
    # carries screws 4 and 5 on its leg, screws 1 to 3 sit on the main wheel and its leg.
    belly = p.cy - (0.85 if n == 1 else 0.7)
    objs.append(bar("mainGearLeg", 0.31, belly, 0.19, -1.25, 0.2, O_GEAR))
    objs.append(bar("mainGearBrace", -0.2, belly + 0.05, -0.58, -1.16, 0.16, O_GEAR))
    objs.append(obj("mainGearFoot", -0.56, -1.16, scale=(0.26, 0.2), sprite=spr("ui", "rect", O_GEAR, color=INK)))
    objs.append(bar("noseGearLeg", -3.15, p.cy - 0.55, -3.46, -1.43, 0.18, O_GEAR))
    objs.append(obj("frontTyre", 0.18, -1.29, scale=(1.1, 1.1), sprite=spr("plane", "wheel", O_PARTS),
                    button=btn(TS, "frontTyreRepairBtnAction", False)))
    objs.append(obj("penctureImage", 0.42, -1.62, scale=(1, 1), sprite=spr("plane", "penctureImage", O_PARTS + 1)))
    objs.append(obj("backTyre", -3.46, -1.46, scale=(0.85, 0.85), sprite=spr("plane", "backWheel6", O_PARTS),
                    button=btn(TS, "enableFrontTyreBtn", False), collider=tap_box(0.85)))
    for i, (x, y) in enumerate(SCREW_DROPS, 1):
        objs.append(obj(f"screw{i}", x, y, sprite=spr("plane", "screw", O_WINDOW)))
    # Targets: invisible (the code sets their alpha to 0), sized so a child's drop lands.
    objs.append(obj("rect1", -0.1, -0.96, scale=(1.3, 0.95), sprite=spr("ui", "rect", 1, color=[1, 1, 1, 0])))
    objs.append(obj("rect2", -3.39, -0.94, scale=(0.8, 1.05), sprite=spr("ui", "rect", 1, color=[1, 1, 1, 0])))

    # Windows and the fan button are authored off: the scene turns them off half a second after
    # it starts anyway, and a tap before that would open their dialog in the middle of another
    # step and leave the repair wedged. Their steps turn them on when they are due.
    # Windows: the hint hand's fingertip sits just under each.
    ws = p.window_scale
    for i, (x, method) in enumerate(zip(p.windows_x, ["FrontWindowsAction", "centreWindowAction", "backWindowsAction"]), 1):
        objs.append(obj(f"crackWindow{i}", x, p.window_y, scale=(ws, ws), sprite=spr("plane", "crackWindow", O_WINDOW),
                        button=btn(TS, method, False), collider=tap_box(ws)))
    # The fan button, on the body where the laser's last hand points.
    fx, fy = p.fan_btn
    objs.append(obj("fanbtn", fx, fy, scale=(0.78, 0.78), sprite=spr("ui", "fanBtn", O_FANBTN),
                    button=btn(TS, "backTyreRepairBtnAction", False)))

    # Scratches, under the laser's three passes (the laser rig's local x of each pass); the
    # beam's tip sweeps from about y -0.35 to 0.7 over each.
    lx, ly = p.laser_rig
    for i, (px, sy) in enumerate(zip([5.913, 2.387, 0.558], p.scratch_y), 1):
        sc = p.scratch_scale
        objs.append(obj(f"cracke{i}", lx + px, ly + sy, scale=(sc, sc), sprite=spr("plane", "cracke", O_SCRATCH)))

    # --- Marks ---
    avoid = [(x, p.window_y, 0.3) for x in p.windows_x] + [(fx, fy, 0.42)]
    ds = 0.85 if n == 1 else 0.72
    for i, (x, y) in enumerate(p.marks(54, 0.36 if n == 1 else 0.27, 0.18 if n == 1 else 0.14, 0.3, avoid=avoid, jitter=0.04), 1):
        objs.append(obj(f"dust{i}", x, y, layer=L_DIRT, sprite=spr("marks", "dust", O_DUST, scale=(ds, ds)), collider={}))
    small = n == 2  # the jet's hull is slimmer
    for i, (x, y) in enumerate(p.marks(20, 0.38 if small else 0.5, 0.16 if small else 0.25, 1.7, avoid=avoid), 1):
        objs.append(obj(f"pencildust{i}", x, y, sprite=spr("marks", "pencildust", O_PENCIL)))
    for i, (x, y) in enumerate(p.marks(20, 0.38 if small else 0.5, 0.16 if small else 0.25, 4.1, jitter=0.1), 1):
        objs.append(obj(f"drop{i}", x, y, scale=(0.05, 0.05), sprite=spr("marks", "drop", O_DROP, scale=(1.3, 1.3))))
    for i, (x, y) in enumerate(p.marks(16, 0.45 if small else 0.62, 0.2 if small else 0.3, 2.2, jitter=0.05), 1):
        objs.append(obj(f"soapBubble{i}", x, y, sprite=spr("marks", "soapBubble", O_BUBBLE, color=[1, 1, 1, 0],
                                                           scale=(1.75, 1.75))))

    # --- Hints shown while a tool is held ---
    mid = (p.cx - 0.3, p.cy + 0.1)
    objs += [hint(f"instruction{i}", *mid, 2.2) for i in range(1, 7)]
    objs.append(hint("instruction7", *OIL_PLACES[0], 1.0))
    objs.append(hint("instruction8", -1.6, -1.0, 1.0))
    objs.append(hint("instruction9", 0.18, -1.25, 1.0))
    objs.append(obj("handInstruction", 0, 0, scale=(0, 0, 0), sprite=spr("tools", "hand", O_HAND)))

    # --- The tray and the tools ---
    objs.append(obj("trayShelf", -0.2, -2.5, scale=(10.2, 1.05), sprite=spr("ui", "rect", O_SHELF, color=[0.3, 0.28, 0.45, 0.28])))
    t = TRAY
    # At rest the cloud is the empty nozzle: a can let go before its step is done keeps the
    # cloud shown and stops its animation, and a still cloud would hang beside the can.
    spray_cloud = obj("Spray", -0.62, 0.42, scale=(0, 0, 1),
                      sprite=spr("tools", "sprayNozzle", O_TOOL + 1, scale=(0.9, 0.9),
                                 anim=anim(["sprayCloud1", "sprayCloud2", "sprayCloud3"], 8)))
    objs.append(tool("tool1", *t["tool1"], "spray", layer=L_SPRAY, counter="dust1Collision", children=[spray_cloud]))
    dustp = obj("dustparticle", 0, -0.3, particles={
        "order": 24, "playing": False, "loop": True, "rate": 14, "lifetime": [0.6, 1.0], "speed": [0.3, 0.9],
        "size": [0.18, 0.32], "gravity": [0, -0.6], "spread": 160, "direction": 90, "shape": [0.9, 0.2],
        "colors": [[1, 1, 1, 0], [1, 1, 1, 0.8], [1, 1, 1, 0]], "collection": "fx", "frame": "puff"})
    objs.append(tool("tool2", *t["tool2"], "brush", layer=L_BRUSH, counter="dust2Collision", children=[dustp]))
    objs.append(tool("tool3", *t["tool3"], "soap"))
    shower = obj("showerAnimation", 0.05, -0.25, scale=(0, 0, 1),
                 sprite=spr("tools", "shower1", O_TOOL - 1, anim=anim(["shower1", "shower2", "shower3"], 8)))
    objs.append(tool("tool4", *t["tool4"], "shower", children=[shower]))
    objs.append(tool("tool5", 9.0, t["tool5"][1], "cloth", layer=L_CLOTH, counter="waterDropCollision"))
    t6p = obj("tool6Particles", 0, 0, particles={
        "order": 24, "playing": False, "loop": True, "rate": 10, "lifetime": [0.5, 0.9], "speed": [0.2, 0.6],
        "size": [0.15, 0.28], "gravity": [0, -0.4], "spread": 360, "direction": 90, "shape": [0.8, 0.5],
        "colors": [[1, 1, 1, 0], [0.95, 0.9, 0.8, 0.8], [1, 1, 1, 0]], "collection": "fx", "frame": "puff"})
    objs.append(tool("tool6", 9.0, t["tool6"][1], "duster", layer=L_DUSTER, counter="pencileDustCollision",
                     children=[t6p]))
    # The oil can is flipped so that tipping it (+90 degrees) points its spout down.
    objs.append(tool("tool7", 9.0, t["tool7"][1], "oilcan", flip=True))
    objs.append(tool("tool8", t["tool8"][0], -5.5, "screwdriver", rot=-35))
    handle = obj("pumpHandleArt", 0.0, 0.71, sprite=spr("tools", "pumpHandle", O_TOOL - 1))
    pump_handle = obj("airPump", 0.0, -0.38, children=[handle])
    objs.append(tool("tool9", t["tool9"][0], -5.5, "pump", children=[pump_handle],
                     button=btn(TS, "airPumpAction", False)))

    # The laser, in a rig so that the code's pass positions land on the scratches.
    beam = obj("tool10Particles", 0.75, 0.08, particles={
        "order": 24, "playing": False, "loop": True, "rate": 40, "lifetime": [0.16, 0.22], "speed": [2.4, 2.8],
        "size": [0.12, 0.2], "gravity": [0, 0], "spread": 8, "direction": -90, "shape": [0.05, 0.05],
        "colors": [[1, 0.55, 0.5, 0.9], [1, 0.85, 0.55, 0.7], [1, 1, 1, 0]], "collection": "fx", "frame": "spark"})
    laser = obj("tool10", 9.470961, 2.927742, rot=-90,
                sprite=spr("tools", "laser1", O_LASER, anim=anim(["laser1", "laser2"], 4)), children=[beam])
    objs.append(obj("laserRig", lx, ly, children=[laser]))

    # The hammer, in a rig so that its tray place (code: y -3.30) is on screen.
    objs.append(obj("hammerRig", 0, p.hammer_rig, children=[
        tool("tool12", 0.6955276, -6.5, "hammer")]))

    # --- Dialogs ---
    objs.append(fan_dialog())
    objs.append(window_dialog())
    objs.append(tyre_dialog())

    # The chain is not part of this aeroplane's repair: present, off screen and not draggable.
    objs.append(obj("cyclechain", 4.2, -6.075594, sprite=spr("plane", "cyclechain", O_TOOL)))
    objs.append(obj("fullChain", 9.0, -1.05554, sprite=spr("plane", "fullChain", O_PARTS)))
    objs.append(obj("woundRemover", 0, -9, sprite=spr("marks", "woundRemover", O_TOOL)))

    # --- Particles ---
    objs.append(obj("starParticles", 0, 0.6, particles=stars_burst()))
    objs.append(obj("bubbleParticlesOnCycle", p.cx, p.cy - 0.2, particles={
        "order": 24, "playing": False, "loop": True, "rate": 7, "lifetime": [2.0, 3.2], "speed": [0.2, 0.45],
        "size": [0.2, 0.4], "gravity": [0, 0.05], "spread": 50, "direction": 90, "shape": [6.0, 1.6],
        "colors": [[1, 1, 1, 0], [1, 1, 1, 0.9], [1, 1, 1, 0]], "collection": "fx", "frame": "bubble"}))
    for i, (x, y) in enumerate(OIL_PLACES, 1):
        # Under the tipped can's spout.
        objs.append(obj(f"oilDropParticles{i}", x - 0.42, y - 0.62, particles={
            "order": 24, "playing": False, "loop": True, "rate": 5, "lifetime": [0.5, 0.7], "speed": [0.1, 0.3],
            "size": [0.14, 0.2], "gravity": [0, -3.0], "spread": 20, "direction": -90, "shape": [0.05, 0.02],
            "colors": [[1, 1, 1, 1], [1, 1, 1, 1], [1, 1, 1, 0]], "collection": "fx", "frame": "oilDrop"}))
    for name, frame in (("germParticles", "spark"), ("fatBurnParticles", "puff")):
        objs.append(obj(name, 0, 0, particles={"order": 24, "playing": False, "loop": False, "duration": 0.3, "rate": 0,
                                               "burst": 10, "lifetime": [0.4, 0.7], "speed": [0.5, 1.0],
                                               "size": [0.15, 0.25], "collection": "fx", "frame": frame,
                                               "colors": [[1, 1, 1, 0.9], [1, 1, 1, 0]]}))

    # --- Sounds ---
    loops = {"rustOilSound", "rubSound", "showerSound", "clothSound", "electricitySound2", "HammerSound", "boltSound",
             "dropSound", "lazerGunSound", "spraySound", "clothRubbingSound"}
    for s in ["endSound", "itemclick", "rustOilSound", "rubSound", "showerSound", "clothSound", "SoupSound",
              "boingSound", "dropSound", "boltSound", "airSound", "chainSound", "electricitySound2", "HammerSound",
              "electricitySound", "clothRubbingSound", "sparkSound", "fatBurnSound", "lazerGunSound",
              "woundRemoverSound", "germKill", "spraySound"]:
        objs.append(sound(s, loop=s in loops, volume=0.8 if s in loops else 1.0))

    # --- Buttons ---
    objs.append(obj("backBTn", -4.55, 2.35, scale=(0.9, 0.9), sprite=spr("ui", "back", O_UI),
                    button=btn(TS, "backBTnAction")))
    objs.append(obj("colorBtn", 2.40762, -5.2, sprite=spr("ui", "colorBtn", O_UI), button=btn(TS, "colorBtnAction")))
    objs.append(obj("seatBtn", -2.534948, -5.2, sprite=spr("ui", "seatBtn", O_UI), button=btn(TS, "seatBtnAction")))
    objs.append(obj("nextBatn", 8.0, -2.2, sprite=spr("ui", "next", O_UI), button=btn(TS, "nextBtnAction")))
    return {"name": f"repair_plane{n}", "camera": CAMERA, "contacts": CONTACTS, "objects": objs}


def fan_dialog():
    """Slides in from above to local y -0.4853554; every position inside is the dialog's local one."""
    D = O_DIALOG
    centre = (0.02, 0.56)
    seats = [(0.02349773, -0.7690706), (-1.335264, 0.5761938), (0.03719152, 1.949457), (1.396114, 0.5994701)]
    kids = [
        # The housing turned a quarter so its corner screws sit on the code's four seats.
        obj("fanEmptyFram", *centre, rot=45, scale=(0.74, 0.74), sprite=spr("fan", "fanEmptyFram", D + 1)),
        obj("fan", *centre, scale=(0.74, 0.74), sprite=spr("fan", "fanDirty", D + 2)),
        obj("fanUpperCover", *centre, scale=(0.74, 0.74), sprite=spr("fan", "fanUpperCover", D + 3)),
        # The clean parts wait small at the side; held and placed they are full size.
        obj("cleanedFan", 2.45, -1.0, scale=(0.6, 0.6), sprite=spr("fan", "fanClean", D + 2, scale=(0.74, 0.74))),
        obj("cleanedUpperFram", 2.45, 1.25, scale=(0.5, 0.5), sprite=spr("fan", "cleanedUpperFram", D + 3,
                                                                          scale=(0.74, 0.74))),
    ]
    for i, (x, y) in enumerate(seats, 1):
        kids.append(obj(f"fanScrew{i}", x, y, sprite=spr("fan", "fanScrew", D + 4)))
    # The screwdriver works from up and right of each screw: tip down-left, 45 degrees.
    kids.append(obj("tool11", -2.017542, -1.565635, rot=44,
                    sprite=spr("tools", "fanScrewdriver", D + 6, flip=True, scale=(1.35, 1.35))))
    return obj("fanRapairDialog", 0, 7.0, sprite=spr("fan", "fanDialog", D), children=kids)


def window_dialog():
    """Slides in from below (y -7.025887) to y -0.54; positions inside are local."""
    D = O_DIALOG
    drops = [(-0.75, 1.35), (0.7, 1.65), (-0.35, 0.35), (0.85, 0.55)]
    shower = obj("dialogShowSprite", 0.2, -0.3, scale=(0, 0, 1),
                 sprite=spr("window", "dialogShower1", D + 5, anim=anim(["dialogShower1", "dialogShower2", "dialogShower3"], 8)))
    kids = [
        obj("BrokenMirror", 0, 0.95, scale=(0.82, 0.82), sprite=spr("window", "window2", D + 1)),
        obj("DialogSoapImage", 0, 0.95, scale=(0.82, 0.82), sprite=spr("window", "dialogSoap", D + 2, color=[1, 1, 1, 0])),
    ]
    for i, (x, y) in enumerate(drops, 1):
        kids.append(obj(f"dialogDrop{i}", x, y, scale=(0, 0, 1), sprite=spr("window", "dialogDrop", D + 3)))
    kids += [
        obj("tool15", -2.334816, -1.638727, sprite=spr("tools", "windowSoap", 105)),
        obj("tool14", -0.3826812, -1.544253, sprite=spr("tools", "windowShower", 105), children=[shower]),
        obj("tool13", 2.105828, -1.558645, sprite=spr("tools", "towel", 105)),
    ]
    # Its own sprite is the target the three window tools are tested against.
    return obj("windowRepairDialog", 0, -7.025887, sprite=spr("window", "windowDialog", D), children=kids)


def tyre_dialog():
    # Part of the tyre repair the code offers to scene buttons; this aeroplane's repair does not
    # use it, so it stays above the screen with its buttons off.
    return obj("frontTyreRepairDialog", 0, 8.5, sprite=spr("ui", "panel", O_DIALOG), children=[
        obj("infectedTyre", -1.2, 0, scale=(2, 2), sprite=spr("plane", "backWheel3", O_DIALOG + 1),
            button=btn(TS, "backTyreDialogBtnAction", False)),
        obj("infectedTyre1", 1.2, 0, scale=(1.6, 1.6), sprite=spr("plane", "frontWheel3", O_DIALOG + 1),
            button=btn(TS, "backTyreDialogBtnAction2", False)),
    ])


# --------------------------------------------------------------------------------------------
# Screens

O_GATE = 60  # the grown-ups' door and corner cover everything on the title
DIM = [0.1, 0.1, 0.2, 0.55]


def gate_dialog(M):
    """The grown-ups' door: a sum in words, two answer slots, ten keys, the tick key held for two
    seconds, and a close key. Everything beside the panel is a backdrop that closes it."""
    keys = [obj(f"gateKey{d}", -3.1 + 1.1 * (d % 5), -0.55 - 1.1 * (d // 5), sprite=spr("gate", f"gateKey{d}", O_GATE + 2),
                button=btn(M, f"gateKey{d}")) for d in range(10)]
    return obj("parentalGate", active=False, children=[
        obj("gateBackdrop", scale=(12, 7), sprite=spr("ui", "rect", O_GATE, color=DIM), button=btn(M, "gateCloseAction")),
        obj("gatePanel", sprite=spr("ui", "panel", O_GATE + 1), button=btn(M, "gatePanelAction")),
        obj("gateHint", -0.45, 1.95, sprite=spr("gate", "gateHint", O_GATE + 2)),
        obj("gateQuestion", -0.45, 1.3, sprite=spr("gate", "gateSum1", O_GATE + 2)),
        obj("gateSlot1", -0.9, 0.5, sprite=spr("gate", "gateSlot", O_GATE + 2)),
        obj("gateSlot2", 0.0, 0.5, sprite=spr("gate", "gateSlot", O_GATE + 2)),
        *keys,
        obj("gateHoldBtn", 2.85, -1.05, sprite=spr("gate", "gateHold", O_GATE + 2), components=[{"type": "GateHoldKey"}],
            children=[obj("gateHoldFill", 0, -0.95, scale=(0, 1),
                          sprite=spr("ui", "rect", O_GATE + 3, color=[0.3, 0.72, 0.42, 1], scale=(1.6, 0.18)))]),
        obj("gateCloseBtn", 3.35, 1.95, sprite=spr("gate", "gateClose", O_GATE + 3), button=btn(M, "gateCloseAction")),
    ])


def grown_ups_corner(M):
    """Behind the door: the music, the sounds and the help for small hands, each on or off on its own."""
    return obj("grownUpsCorner", active=False, children=[
        obj("cornerBackdrop", scale=(12, 7), sprite=spr("ui", "rect", O_GATE, color=DIM), button=btn(M, "cornerCloseAction")),
        obj("cornerPanel", scale=(0.85, 0.8), sprite=spr("ui", "panel", O_GATE + 1), button=btn(M, "cornerPanelAction")),
        obj("cornerTitle", 0, 1.25, sprite=spr("gate", "cornerTitle", O_GATE + 2)),
        obj("musicSwitch", -2.0, -0.3, sprite=spr("gate", "musicOn", O_GATE + 2), button=btn(M, "musicSwitchAction")),
        obj("soundsSwitch", 0, -0.3, sprite=spr("gate", "soundsOn", O_GATE + 2), button=btn(M, "soundsSwitchAction")),
        obj("assistSwitch", 2.0, -0.3, sprite=spr("gate", "assistOff", O_GATE + 2), button=btn(M, "assistSwitchAction")),
        obj("cornerCloseBtn", 2.9, 1.45, sprite=spr("gate", "gateClose", O_GATE + 3), button=btn(M, "cornerCloseAction")),
    ])


def title_scene():
    M = "mainMenu"
    objs = [
        obj(M, components=[{"type": "MainMenu"}, {"type": "ParentalGate"}, {"type": "GrownUpsCorner"},
                           {"type": "AdvertisementScript", "PloverBannerID": "placeholder-banner-unit",
                            "PloverInterstitialID": "placeholder-interstitial-unit"}]),
        music(),
        background("sky"),
        obj("sun", 4.3, 2.25, scale=(0.9, 0.9), sprite=spr("fx", "sun", -95), components=[{"type": "RotationAnim"}]),
        cloud("cloud1", "cloud1", -3.6, 1.9, 38),
        cloud("cloud2", "cloud2", 2.0, 2.45, 50),
        cloud("cloud3", "cloud3", 5.6, 0.9, 44),
        cloud("cloud4", "cloud3", -5.0, -0.6, 62, scale=0.8),
        obj("titile", 0, 6.5, scale=(0.85, 0.85), sprite=spr("ui", "title", 20)),
        obj("titlePlane1", -3.7, -0.75, scale=(0.36, 0.36), sprite=spr("bodies", "body1", 15),
            components=[{"type": "ButtonEffect"}],
            children=[obj("titleTail1", -3.48, 0.99, sprite=spr("tails", "tail1", 14))]),
        obj("titlePlane2", 3.8, -0.55, scale=(0.34, 0.34), sprite=spr("bodies", "body21", 15, flip=True),
            components=[{"type": "ButtonEffect"}],
            children=[obj("titleTail2", 3.4, 0.62, sprite=spr("tails", "tail21", 14, flip=True))]),
        obj("playBtn", 0, -5.5, scale=(0.72, 0.72), sprite=spr("ui", "play", 25), button=btn(M, "playButtonAction")),
        obj("MoreGameBtn", -2.3, -5.5, scale=(0.85, 0.85), sprite=spr("ui", "moreGames", 25),
            button=btn(M, "moreGameAction")),
        obj("rateBtn", 2.3, -5.5, scale=(0.85, 0.85), sprite=spr("ui", "rate", 25), button=btn(M, "rateGameAction")),
        obj("grownUpsBtn", -4.75, 2.45, sprite=spr("gate", "grownUps", 25), button=btn(M, "grownUpsAction")),
        obj("mainMenuparticles", 0, -3.4, particles={
            "order": 30, "playing": False, "loop": True, "rate": 3, "lifetime": [4.0, 6.0], "speed": [0.5, 0.9],
            "size": [0.18, 0.3], "gravity": [0, 0], "spread": 30, "direction": 90, "shape": [10.0, 0.2],
            "colors": [[1, 1, 1, 0], [1, 1, 1, 0.9], [1, 1, 1, 0]], "collection": "fx", "frame": "bubble"}),
        obj("mainMenuparticles2", 0, 3.4, particles={
            "order": 30, "playing": False, "loop": True, "rate": 2.5, "lifetime": [4.0, 6.0], "speed": [0.3, 0.6],
            "size": [0.15, 0.25], "gravity": [0, -0.05], "spread": 40, "direction": -90, "shape": [10.0, 0.2],
            "colors": [[1, 1, 1, 0], [1, 0.9, 0.6, 0.9], [1, 1, 1, 0]], "collection": "fx", "frame": "confetti"}),
        gate_dialog(M),
        grown_ups_corner(M),
    ]
    return {"name": "title", "camera": CAMERA, "objects": objs}


def selection_scene():
    S = "selectionScene"
    objs = [
        obj(S, components=[{"type": "selectionScene"}]),
        music(),
        background("sky"),
        cloud("cloud1", "cloud1", -3.0, 2.5, 40),
        cloud("cloud2", "cloud2", 3.5, 2.2, 52),
        obj("dialogeoiImage", 0, 7.0, scale=(0.95, 0.92), sprite=spr("ui", "panel", 10)),
        obj("char1", -9.0, -0.55, sprite=spr("ui", "plane1Card", 20), button=btn(S, "charater1Action")),
        obj("char2", 9.0, -0.55, sprite=spr("ui", "plane2Card", 20), button=btn(S, "charcater2Action")),
        obj("backBTN", -7.0, 2.3, scale=(0.9, 0.9), sprite=spr("ui", "back", 30), button=btn(S, "backBTNAction")),
        sound("endSound"),
        sound("itemclick"),
    ]
    return {"name": "selection", "camera": CAMERA, "objects": objs}


def instruction_scene():
    I = "instructionScene"
    how = [
        obj("howPlane", 0.7, 0.1, scale=(0.55, 0.55), sprite=spr("bodies", "body1", 12, flip=True), children=[
            obj("howTail", 3.58, 0.99, sprite=spr("tails", "tail1", 11, flip=True))] + [
            obj(f"howDust{i}", x, y, sprite=spr("marks", "dust", 13))
            for i, (x, y) in enumerate([(-1.8, 0.3), (-0.6, -0.3), (0.5, 0.5), (1.6, -0.1), (2.4, 0.3)], 1)]),
        obj("howSpray", -2.3, 0.1, sprite=spr("tools", "spray", 13)),
        obj("howArrow", -1.4, 0.1, scale=(0.5, 0.5), sprite=spr("tools", "instructionArrow", 11),
            components=[{"type": "ArrowEffect"}]),
        # Effects that tween positions read them at the start, while the panel is still
        # above the screen: inside the panel only scale effects are used.
        obj("howHand", -2.15, -0.75, sprite=spr("tools", "hand", 14),
            components=[{"type": "punchScale", "x": 0.15, "y": 0.15, "time": 1.4}]),
    ]
    objs = [
        obj(I, components=[{"type": "InstructionScene"}]),
        music(),
        background("sky"),
        cloud("cloud1", "cloud2", -3.5, 2.6, 45),
        obj("dialogeoiImage", 0, 7.0, scale=(0.9, 0.85), sprite=spr("ui", "panel", 10), children=how),
        obj("nextBtn", 3.4, -5.5, scale=(0.85, 0.85), sprite=spr("ui", "next", 30), button=btn(I, "nextBtnAction")),
        obj("backBTN", -4.55, 2.35, scale=(0.9, 0.9), sprite=spr("ui", "back", 30), button=btn(I, "backBTNAction")),
    ]
    return {"name": "instruction", "camera": CAMERA, "objects": objs}


def finale_plane(n):
    """A whole aeroplane nose right, off screen left; LastScene drives the chosen one in."""
    if n == 1:
        body, tail, name, tail_name = "body1", "tail1", "char1", "Aeroplanetail"
        wheels = [("wheel1", -2.55, -1.25, 0.55), ("wheel2", -0.1, -1.62, 1.0), ("wheel3", 2.7, -1.5, 0.75)]
        tail_at, gear_top = (-3.48, 0.99), -0.85
        extra = [obj("finalePropeller", 3.42, 0.06, sprite=spr("plane", "propeller", 6))]
    else:
        body, tail, name, tail_name = "body21", "tail21", "char2", "Aeroplanetail1"
        wheels = [("wheel11", -2.3, -1.25, 0.55), ("wheel21", -0.1, -1.55, 0.95), ("wheel31", 2.6, -1.45, 0.75)]
        tail_at, gear_top = (-3.4, 0.62), -0.7
        extra = []
    kids = [obj(tail_name, *tail_at, sprite=spr("tails", tail, 3))]
    for wn, x, y, s in wheels:
        kids.append(bar(wn + "Leg", x, gear_top + 0.2, x, y, 0.16, 4))
        kids.append(obj(wn, x, y, scale=(s, s), sprite=spr("plane", "wheel", 6)))
    kids += extra
    return obj(name, -11.5, -0.1283064, scale=(0.82, 0.82), sprite=spr("bodies", body, 5), children=kids)


def finale_scene():
    L, C = "lastScene", "capture"
    buttons = obj("buttons", 0, 0, children=[
        obj("homeBtn", -4.45, 2.3, sprite=spr("ui", "home", 60), button=btn(L, "homeBtnAction")),
        obj("replayBtn", 4.45, 2.3, sprite=spr("ui", "replay", 60), button=btn(L, "replayBtnAction")),
        obj("captureBtn", 4.45, -2.3, sprite=spr("ui", "camera", 60), button=btn(C, "CaptureButtonUp"),
            components=[{"type": "punchScale", "x": 0.12, "y": 0.12, "time": 1.6}]),
    ])
    objs = [
        obj(L, components=[{"type": "LastScene"}]),
        # The capture component; tapping anywhere once the buttons are hidden brings them back.
        obj(C, 0, 0, scale=(240, 140), sprite=spr("ui", "whitePixel", -50, color=[1, 1, 1, 0]),
            button=btn(C, "enableButtons"), components=[{"type": "CaptureScrn"}]),
        music(),
        background("runway", y=0.2),
        obj("sun", -1.6, 2.35, scale=(0.7, 0.7), sprite=spr("fx", "sun", -95), components=[{"type": "RotationAnim"}]),
    ] + [
        # Slowly turning stars in the sky (the confetti needs the finale's particles to be played).
        obj(f"skyStar{i}", x, y, scale=(sc, sc), sprite=spr("fx", "star", -85, color=[1, 1, 1, 0.9]),
            components=[{"type": "RotationAnim"}])
        for i, (x, y, sc) in enumerate([(-3.3, 1.6, 0.8), (1.2, 2.0, 0.6), (3.3, 1.3, 0.9), (-0.2, 1.2, 0.5)], 1)
    ] + [
        cloud("cloud1", "cloud1", 3.0, 2.3, 40),
        cloud("cloud2", "cloud3", -1.5, 2.6, 55),
        finale_plane(1),
        finale_plane(2),
        obj("particles", 0, 3.3, particles={
            "order": 30, "playing": True, "loop": True, "rate": 10, "lifetime": [3.0, 4.5], "speed": [0.4, 0.9],
            "size": [0.16, 0.28], "gravity": [0, -0.15], "spread": 50, "direction": -90, "shape": [11.0, 0.3],
            "colors": [[1, 1, 1, 0], [1, 1, 1, 1], [1, 1, 1, 0]], "collection": "fx", "frame": "confetti"}),
        obj("finaleStars", 0, 0.6, particles={
            "order": 29, "playing": True, "loop": True, "rate": 3, "lifetime": [1.5, 2.5], "speed": [0.1, 0.3],
            "size": [0.2, 0.35], "gravity": [0, 0.05], "spread": 360, "direction": 90, "shape": [9.0, 4.0],
            "colors": [[1, 1, 1, 0], [1, 0.95, 0.7, 0.9], [1, 1, 1, 0]], "collection": "fx", "frame": "star"}),
        buttons,
        sound("unbelievable"),
        sound("endSound"),
    ]
    return {"name": "finale", "camera": CAMERA, "objects": objs}


# --------------------------------------------------------------------------------------------

def scenes():
    return {
        "title.json": title_scene(),
        "selection.json": selection_scene(),
        "repair_plane2.json": repair_scene(2),
        "repair_plane1.json": repair_scene(1),
        "finale.json": finale_scene(),
        "instruction.json": instruction_scene(),
    }


INDEX = {"0": "title.json", "1": "selection.json", "2": "repair_plane2.json", "3": "repair_plane1.json",
         "4": "finale.json", "5": "instruction.json"}


def render(scene):
    """One object a line: diffs stay readable, files stay small."""
    head = {k: v for k, v in scene.items() if k != "objects"}
    lines = ["{"]
    for k, v in head.items():
        lines.append(f'  "{k}": {json.dumps(v)},')
    lines.append('  "objects": [')

    def emit(o, depth):
        pad = "    " * depth
        kids = o.get("children")
        flat = {k: v for k, v in o.items() if k != "children"}
        if not kids:
            return [pad + json.dumps(flat)]
        text = json.dumps(flat)[:-1] + ', "children": ['
        out = [pad + text]
        for i, c in enumerate(kids):
            sub = emit(c, depth + 1)
            if i < len(kids) - 1:
                sub[-1] += ","
            out += sub
        out.append(pad + "]}")
        return out

    objs = scene["objects"]
    for i, o in enumerate(objs):
        sub = emit(o, 2)
        if i < len(objs) - 1:
            sub[-1] += ","
        lines += sub
    lines.append("  ]")
    lines.append("}")
    return "\n".join(lines) + "\n"


def playthrough(n):
    """A simulator script that plays a whole repair scene (n: 1 or 2) from the selection screen
    to the finale, with the tools dragged over the marks where this script authored them."""
    scene = repair_scene(n)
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
    files = {name: render(s) for name, s in scenes().items()}
    files["index.json"] = json.dumps(INDEX, indent=2) + "\n"
    stale = []
    for name, text in files.items():
        path = SCENES / name
        json.loads(text)  # well-formed
        if check:
            if not path.exists() or path.read_text() != text:
                stale.append(name)
        else:
            SCENES.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
    if check and stale:
        print("stale scenes (run python3 tools/make_scenes.py):", ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
