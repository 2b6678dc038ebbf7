"""Scene files with their includes spliced in, as the game's loader reads them.

A list of objects (a scene's `objects`, an object's `children`) may hold `{"include": "PATH"}`
in place of objects: PATH is relative to content/scenes/ and names a file `{"objects": [...]}`
whose objects take the entry's place. The game's loader is the authority and says more when a
file is wrong; this reading serves the tools that look at what a scene holds (the sprite
packer, the scene generator and its playthrough). Python 3 standard library only.
"""
import json
import pathlib

MAX_CHAIN = 8  # files in one chain of includes, the scene itself first


class IncludeError(Exception):
    pass


def include_path(scenes_dir, text, including):
    """The file an include names, refused when it would leave the scene folder."""
    p = pathlib.PurePosixPath(text) if isinstance(text, str) else None
    if p is None or not text or p.is_absolute() or ".." in p.parts:
        raise IncludeError(f"{including}: include {json.dumps(text)[:80]}: a path inside {scenes_dir}")
    return pathlib.Path(scenes_dir) / p


def expand(objects, scenes_dir, chain):
    """The list with every include entry replaced by the objects of its file, at every depth."""
    out = []
    for o in objects:
        if isinstance(o, dict) and "include" in o:
            file = include_path(scenes_dir, o["include"], chain[-1])
            key = file.resolve()
            if key in (c.resolve() for c in chain):
                raise IncludeError(f"{chain[-1]}: include {o['include']}: includes itself")
            if len(chain) >= MAX_CHAIN:
                raise IncludeError(f"{chain[-1]}: include {o['include']}: more than {MAX_CHAIN} files deep")
            try:
                part = json.loads(file.read_text())
            except (OSError, ValueError) as e:
                raise IncludeError(f"{file}: {e} (included from {chain[-1]})")
            out += expand(part.get("objects", []), scenes_dir, chain + [file])
            continue
        if isinstance(o, dict) and isinstance(o.get("children"), list):
            o = dict(o, children=expand(o["children"], scenes_dir, chain))
        out.append(o)
    return out


def load_scene(file, scenes_dir=None):
    """A scene file read and flattened: the same objects in the same order as the game builds."""
    file = pathlib.Path(file)
    scenes_dir = pathlib.Path(scenes_dir) if scenes_dir else file.parent
    scene = json.loads(file.read_text())
    if isinstance(scene, dict) and isinstance(scene.get("objects"), list):
        scene["objects"] = expand(scene["objects"], scenes_dir, [file])
    return scene
