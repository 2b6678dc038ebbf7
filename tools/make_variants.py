#!/usr/bin/env python3
"""Writes every generated SVG under content/art/gen/ from its one hand-drawn source.

Colour sets, tail decorations, broken-tail stages, tyre stages, cracked windows, dusty fan
parts, the firing laser and the animation frames all come from here, so a fix in a source
reaches every variant. The output is committed; `--check` only reports stale files, which
the art build uses so it never writes into the source tree.

    python3 tools/make_variants.py [CONTENT_DIR] [--check]
"""
import math
import re
import sys
from pathlib import Path

INK = "#3d3a5c"

# Six body colours: (main, shade, light). The first entry of each list is the source's own.
PLANE1_COLOURS = [
    ("#ff8a7a", "#e5635a", "#ffc2b8"),  # coral
    ("#7cc7f2", "#4a9fd8", "#c9ecff"),  # sky blue
    ("#ffd166", "#f0ad3a", "#fff0bf"),  # sunny yellow
    ("#8ee3b5", "#4fc28b", "#d2f7e2"),  # mint
    ("#c3a6f2", "#9a7ad8", "#e8dcff"),  # lavender
    ("#ffb067", "#f08a3c", "#ffdcb8"),  # orange
]
PLANE2_COLOURS = [
    ("#7cc7f2", "#4a9fd8", "#c9ecff"),
    ("#ff8a7a", "#e5635a", "#ffc2b8"),
    ("#8ee3b5", "#4fc28b", "#d2f7e2"),
    ("#ffd166", "#f0ad3a", "#fff0bf"),
    ("#ff9cc7", "#e56a9f", "#ffd6e8"),
    ("#c3a6f2", "#9a7ad8", "#e8dcff"),
]

# Tail designs: (fin, stabiliser, decoration colour, decoration).
PLANE1_TAILS = [
    ("#ff8a7a", "#e5635a", "#ffffff", "source"),
    ("#7cc7f2", "#4a9fd8", "#ffd166", "star"),
    ("#ffd166", "#f0ad3a", "#ff7fa8", "heart"),
    ("#8ee3b5", "#4fc28b", "#ffffff", "dots"),
    ("#c3a6f2", "#9a7ad8", "#ffffff", "bands"),
    ("#ffb067", "#f08a3c", "#fff1a8", "bolt"),
    ("#ff9cc7", "#e56a9f", "#ffffff", "checks"),
    ("#6ed6d6", "#3ab0b0", "#ffd166", "ring"),
]
PLANE2_TAILS = [
    ("#7cc7f2", "#4a9fd8", "#ffd166", "source"),
    ("#ff8a7a", "#e5635a", "#ffffff", "star"),
    ("#8ee3b5", "#4fc28b", "#ffffff", "bolt"),
    ("#ffd166", "#f0ad3a", "#ff7fa8", "heart"),
    ("#ff9cc7", "#e56a9f", "#ffffff", "dots"),
    ("#c3a6f2", "#9a7ad8", "#fff1a8", "ring"),
]
# Fold angle (degrees) of the upper fin for broken stages 1..7: crumpled first, nearly straight last.
BROKEN_ANGLES = [56, 46, 36, 27, 18, 10, 4]


def star_points(cx, cy, outer, inner, n=5, turn=-90):
    pts = []
    for i in range(n * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


def decoration(kind, cx, cy, colour):
    """A fin decoration centred on (cx, cy); the fin's clip path trims what spills over."""
    if kind == "star":
        return f'<polygon fill="{colour}" stroke="{INK}" stroke-width="5" points="{star_points(cx, cy, 30, 14)}"/>'
    if kind == "heart":
        return (f'<path fill="{colour}" stroke="{INK}" stroke-width="5" transform="translate({cx},{cy})" '
                'd="M0,22 C-30,2 -30,-22 -14,-24 C-6,-25 -2,-20 0,-14 C2,-20 6,-25 14,-24 C30,-22 30,2 0,22 Z"/>')
    if kind == "dots":
        dots = [(dx, dy) for dy in (-60, -30, 0, 30, 60) for dx in (-45, -15, 15, 45) if (dx // 30 + dy // 30) % 2 == 0]
        return "".join(f'<circle fill="{colour}" cx="{cx + dx}" cy="{cy + dy}" r="9"/>' for dx, dy in dots)
    if kind == "bands":
        return (f'<path fill="{colour}" d="M{cx - 120},{cy - 10} L{cx + 120},{cy - 50} L{cx + 120},{cy - 34} L{cx - 120},{cy + 6} Z"/>'
                f'<path fill="{colour}" d="M{cx - 120},{cy + 30} L{cx + 120},{cy - 10} L{cx + 120},{cy + 6} L{cx - 120},{cy + 46} Z"/>')
    if kind == "bolt":
        return (f'<path fill="{colour}" stroke="{INK}" stroke-width="5" transform="translate({cx},{cy})" '
                'd="M8,-40 L-18,4 L-2,4 L-10,40 L18,-8 L2,-8 Z"/>')
    if kind == "checks":
        cells = []
        for row in range(4):
            for col in range(8):
                if (row + col) % 2 == 0:
                    cells.append(f'<rect fill="{colour}" x="{cx - 100 + col * 25}" y="{cy - 100 + row * 25}" width="25" height="25"/>')
        return "".join(cells)
    if kind == "ring":
        return (f'<circle fill="{colour}" stroke="{INK}" stroke-width="5" cx="{cx}" cy="{cy}" r="26"/>'
                f'<circle fill="#ffffff" cx="{cx}" cy="{cy}" r="11"/>')
    raise ValueError(kind)


def recolour(svg, pairs):
    """Swaps colours in one pass, so a target colour is never swapped again."""
    table = {a.lower(): b for a, b in pairs}
    pattern = re.compile("|".join(re.escape(a) for a in table), re.IGNORECASE)
    return pattern.sub(lambda m: table[m.group(0).lower()], svg)


def between(svg, start, end):
    i = svg.index(start)
    j = svg.index(end, i)
    return i, j + len(end)


def prefix_ids(svg, prefix):
    """Makes a source's ids unique before it is nested inside another picture."""
    svg = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', svg)
    return re.sub(r'url\(#([^)]+)\)', lambda m: f'url(#{prefix}{m.group(1)})', svg)


def inner(svg):
    """The content of an <svg> element, without the root tag."""
    return svg[svg.index(">", svg.index("<svg")) + 1:svg.rindex("</svg>")]


def view_box(svg):
    return [float(v) for v in re.search(r'viewBox="([^"]+)"', svg).group(1).split()]


def nested(svg, x, y, w, h, prefix):
    vb = " ".join(f"{v:g}" for v in view_box(svg))
    return f'<svg x="{x}" y="{y}" width="{w}" height="{h}" viewBox="{vb}">{prefix_ids(inner(svg), prefix)}</svg>'


def insert_before_end(svg, extra):
    k = svg.rindex("</svg>")
    return svg[:k] + extra + "\n" + svg[k:]


def wrap(svg, before, after):
    """Wraps the whole drawing in markup (e.g. a transformed group) inside the root."""
    start = svg.index(">", svg.index("<svg")) + 1
    end = svg.rindex("</svg>")
    return svg[:start] + before + svg[start:end] + after + svg[end:]


# --- the variant families -------------------------------------------------------------------

def bodies(art, out):
    for source, colours, first in (("plane1_body.svg", PLANE1_COLOURS, 1), ("plane2_body.svg", PLANE2_COLOURS, 21)):
        svg = (art / "bodies" / source).read_text()
        for i, colour in enumerate(colours):
            out[f"bodies/body{first + i}.svg"] = recolour(svg, zip(colours[0], colour))


def fin_centre(svg):
    x, y = re.search(r'data-hinge="([\d.]+),([\d.]+)"', svg).groups()
    return float(x), float(y)


def tails(art, out):
    for source, designs, first, char in (("plane1_tail.svg", PLANE1_TAILS, 1, 1), ("plane2_tail.svg", PLANE2_TAILS, 21, 2)):
        svg = (art / "tails" / source).read_text()
        cx, cy = fin_centre(svg)
        base = designs[0][:3]
        for i, (fin, stab, deco, kind) in enumerate(designs):
            v = svg
            if kind != "source":
                a, b = between(v, "<!--pattern-->", "<!--/pattern-->")
                v = v[:a] + "<!--pattern-->" + decoration(kind, cx, cy, deco) + "<!--/pattern-->" + v[b:]
                v = recolour(v, zip(base[:2], (fin, stab)))
            out[f"tails/tail{first + i}.svg"] = v
        for stage, angle in enumerate(BROKEN_ANGLES, start=1):
            out[f"tails/char{char}brokenTail{stage}.svg"] = broken(svg, cx, cy, angle, stage)


def broken(svg, hx, hy, angle, stage):
    """Folds the fin above the hinge by `angle`, with dents that fade as it straightens."""
    a, b = between(svg, "<!--fin", "<!--/fin-->")
    fin = svg[a:b]
    fin = fin[fin.index("-->") + 3:fin.rindex("<!--/fin-->")]
    w, h = view_box(svg)[2:]
    dent = (len(BROKEN_ANGLES) - stage) / (len(BROKEN_ANGLES) - 1)
    clips = (f'<clipPath id="low"><rect x="-50" y="{hy}" width="{w + 100}" height="{h}"/></clipPath>'
             f'<clipPath id="high"><rect x="-50" y="-50" width="{w + 100}" height="{hy + 52}"/></clipPath>')
    lean = f'rotate({angle * 0.08:.1f} {hx} {h - 20})'
    crease = ""
    if dent > 0:
        zig = " ".join(f"{hx - 46 + 12 * k},{hy + (6 if k % 2 else -6) * dent:.1f}" for k in range(9))
        crease = (f'<polyline fill="none" stroke="{INK}" stroke-width="5" stroke-linejoin="round" points="{zig}"/>'
                  f'<g opacity="{0.25 + 0.6 * dent:.2f}" fill="none" stroke="{INK}" stroke-width="4">'
                  f'<path d="M{hx - 20},{hy - 30} l10,8 l-6,10"/><path d="M{hx + 14},{hy - 44} l-8,10 l8,8"/>'
                  f'<path d="M{hx - 14},{hy + 26} l12,-4 l4,12"/></g>')
    bent = (f'<g transform="{lean}"><g clip-path="url(#low)">{fin}</g>'
            f'<g transform="rotate({angle:.1f} {hx} {hy})"><g clip-path="url(#high)">{fin}</g></g>{crease}</g>')
    v = svg[:a] + bent + svg[b:]
    return v.replace("</defs>", clips + "</defs>", 1)


def wheels(art, out):
    """Tyre stages from the fine wheel: flat, patched (3), half pumped (4) and full (6)."""
    svg = (art / "plane" / "wheel.svg").read_text()
    t0, t1 = between(svg, "<!--tyre-->", "<!--/tyre-->")
    h0, h1 = between(svg, "<!--hub-->", "<!--/hub-->")
    tyre, hub = svg[t0:t1], svg[h0:h1]
    patch = ('<g transform="translate({x} {y}) rotate(12)"><rect x="-8" y="-13" width="16" height="26" rx="5" '
             f'fill="#ffd166" stroke="{INK}" stroke-width="3"/><path d="M-4,-7 l8,5 M4,-7 l-8,5 M-4,2 l8,5 M4,2 l-8,5" '
             f'stroke="{INK}" stroke-width="2" fill="none"/></g>')
    stages = {"wheelFlat": (1.07, 0.72, False), "wheel3": (1.07, 0.72, True), "wheel4": (1.04, 0.86, False),
              "wheel6": (1, 1, False)}
    for name, (sx, sy, patched) in stages.items():
        # The rubber squashes about the ground contact (50, 96); the round hub rides in its middle.
        cy = 96 - 46 * sy
        k = min(1.0, sy + 0.12)
        t = f'<g transform="translate(50 96) scale({sx} {sy}) translate(-50 -96)">{tyre}</g>'
        h = f'<g transform="translate(50 {cy:.1f}) scale({k:.2f}) translate(-50 -50)">{hub}</g>'
        extra = patch.format(x=f"{50 + 35 * sx:.1f}", y=f"{cy:.1f}") if patched else ""
        out[f"plane/{name}.svg"] = svg[:t0] + t + extra + svg[t1:h0] + h + svg[h1:]


CRACKS = ('<g fill="none" stroke="{ink}" stroke-linecap="round" stroke-linejoin="round" stroke-width="{w}">'
          '<polyline points="{p1}"/><polyline points="{p2}"/><polyline points="{p3}"/><polyline points="{p4}"/></g>'
          '<g fill="none" stroke="#ffffff" stroke-linecap="round" stroke-width="{w2}" opacity="0.9">'
          '<polyline points="{p1}"/><polyline points="{p3}"/></g>')


def cracked(svg):
    """Cracks radiating from a point of the glass; the glass circle is marked data-glass."""
    cx, cy, r = (float(v) for v in re.search(r'data-glass="([\d.]+),([\d.]+),([\d.]+)"', svg).groups())

    def ray(angle, length, kinks):
        pts = [(cx + r * 0.15, cy - r * 0.1)]
        for k in range(1, kinks + 1):
            d = length * r * k / kinks
            a = math.radians(angle + (14 if k % 2 else -12))
            pts.append((pts[0][0] + d * math.cos(a), pts[0][1] + d * math.sin(a)))
        return " ".join(f"{x:.1f},{y:.1f}" for x, y in pts)

    w = r * 0.07
    crack = CRACKS.format(ink=INK, w=f"{w:.1f}", w2=f"{w * 0.35:.1f}", p1=ray(-130, 0.95, 3), p2=ray(-20, 0.8, 3),
                          p3=ray(70, 0.9, 3), p4=ray(170, 0.7, 2))
    return svg.replace("<!--cracks-->", crack)


def windows(art, out):
    for source, mended, broken_name in (("plane/window.svg", "plane/windows.svg", "plane/crackWindow.svg"),
                                        ("window/window1.svg", None, "window/window2.svg")):
        svg = (art / source).read_text()
        if mended:
            out[mended] = svg
        out[broken_name] = cracked(svg)


def dusty(svg, seed):
    """Sprinkles soft dust over a drawing: blobs inside its data-dust circle and a brownish wash,
    both masked by the drawing itself so no dust floats in the gaps."""
    cx, cy, r = (float(v) for v in re.search(r'data-dust="([\d.]+),([\d.]+),([\d.]+)"', svg).groups())
    blobs = []
    x = seed
    for _ in range(18):
        x = (x * 1103515245 + 12345) % 2 ** 31
        a = (x % 360) * math.pi / 180
        d = r * (0.2 + 0.75 * ((x >> 9) % 100) / 100)
        s = r * (0.1 + 0.08 * ((x >> 5) % 7) / 7)
        blobs.append(f'<ellipse cx="{cx + d * math.cos(a):.1f}" cy="{cy + d * math.sin(a):.1f}" rx="{s * 1.3:.1f}" ry="{s:.1f}"/>')
    w, h = view_box(svg)[2:]
    dust = (f'<defs><mask id="dustmask" mask-type="alpha"><use href="#dustart"/></mask></defs>'
            f'<g mask="url(#dustmask)"><rect width="{w:g}" height="{h:g}" fill="#a98c6a" opacity="0.35"/>'
            f'<g fill="#9c7a4e" opacity="0.8">{"".join(blobs)}</g></g>')
    return insert_before_end(wrap(svg, '<g id="dustart">', "</g>"), dust)


def fan(art, out):
    out["fan/fanDirty.svg"] = dusty((art / "fan" / "fanClean.svg").read_text(), 7)
    out["fan/fanUpperCover.svg"] = dusty((art / "fan" / "cleanedUpperFram.svg").read_text(), 11)


def tools(art, out):
    laser = (art / "tools" / "laser1.svg").read_text()
    glow = ('<g><circle cx="128" cy="38" r="16" fill="#fff6a8" opacity="0.9"/>'
            f'<polygon fill="#ffffff" stroke="#ff7fa8" stroke-width="3" points="{star_points(128, 38, 12, 5, 4, 0)}"/></g>')
    out["tools/laser2.svg"] = insert_before_end(recolour(laser, [("#ff7fa8", "#ff4f8b")]), glow)
    driver = (art / "tools" / "screwdriver.svg").read_text()
    out["tools/fanScrewdriver.svg"] = recolour(driver, [("#ff6f61", "#5aa9e6"), ("#ffd166", "#c3f0ff")])
    soap = (art / "tools" / "soap.svg").read_text()
    out["tools/windowSoap.svg"] = recolour(soap, [("#ffa6c9", "#9fd9ff"), ("#ffd3e6", "#d8f1ff")])
    shower = (art / "tools" / "shower.svg").read_text()
    out["tools/windowShower.svg"] = recolour(shower, [("#8fd3ff", "#ffd166"), ("#5fb3e8", "#f0ad3a")])
    # Spray cloud: the same cloud, gently breathing, so three frames a second never flash.
    cloud = (art / "tools" / "sprayCloud.svg").read_text()
    for k, (s, r) in enumerate(((0.92, -4), (1.0, 0), (1.06, 4)), start=1):
        out[f"tools/sprayCloud{k}.svg"] = wrap(cloud, f'<g transform="translate(60 50) rotate({r}) scale({s}) translate(-60 -50)">', "</g>")
    # Falling water: the drop rows are 36 apart, so three frames shifted by 12 loop seamlessly.
    water = (art / "tools" / "water.svg").read_text()
    for k in range(3):
        a, b = between(water, "<!--fall-->", "<!--/fall-->")
        out[f"tools/shower{k + 1}.svg"] = water[:a] + f'<g transform="translate(0 {12 * k})">' + water[a:b] + "</g>" + water[b:]


def dialogs(art, out):
    svg = (art / "fan" / "dialog.svg").read_text()
    out["fan/fanDialog.svg"] = svg
    out["window/windowDialog.svg"] = recolour(svg, [("#ffb067", "#7cc7f2"), ("#fff1dc", "#e6f6ff")])


def cards(art, out):
    """Aeroplane pictures for the selection buttons, built from the real body, tail and wheel."""
    wheel = (art / "plane" / "wheel.svg").read_text()
    for n, body, tail, (tx, ty, tw, th) in ((1, out["bodies/body1.svg"], out["tails/tail1.svg"], (14, 50, 60, 66)),
                                           (2, out["bodies/body21.svg"], out["tails/tail21.svg"], (14, 60, 56, 56))):
        card = (art / "ui" / "card.svg").read_text()
        bw, bh = view_box(body)[2:]
        w = 220
        h = w * bh / bw
        pic = (nested(wheel, 110, 136, 30, 30, "w") + nested(tail, tx, ty, tw, th, "t") +
               nested(body, 22, 150 - h * 0.75, w, h, "b"))
        out[f"ui/plane{n}Card.svg"] = card.replace("<!--plane-->", pic)


FAMILIES = [bodies, tails, wheels, windows, fan, tools, dialogs, cards]


def generate(content):
    art = content / "art"
    out = {}
    for family in FAMILIES:
        family(art, out)
    return {art / "gen" / name: text for name, text in out.items()}


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    content = Path(args[0]) if args else Path(__file__).resolve().parent.parent / "content"
    files = generate(content)
    stale = [p for p, text in files.items() if not p.exists() or p.read_text() != text]
    known = set(files)
    extra = [p for p in (content / "art" / "gen").rglob("*.svg") if p not in known] if (content / "art" / "gen").exists() else []
    if check:
        for p in stale:
            print(f"make_variants: {p} is out of date; run python3 tools/make_variants.py", file=sys.stderr)
        for p in extra:
            print(f"make_variants: {p} has no source any more; run python3 tools/make_variants.py", file=sys.stderr)
        return 1 if stale or extra else 0
    for p in stale:
        p.parent.mkdir(parents=True, exist_ok=True)
        p.write_text(files[p])
    for p in extra:
        p.unlink()
    print(f"make_variants: {len(files)} files, {len(stale)} written, {len(extra)} removed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
