#!/usr/bin/env python3
"""Synthesizes every clip of content/sounds/sounds.json into assets/sounds/<clip>.wav.

    python3 tools/build_sounds.py CONTENT_DIR ASSETS_DIR

Each clip's "make" is a bash command (sox or espeak-ng) run in a scratch folder with
$OUT (the wav to write), $SOUNDS (the content/sounds folder, for helper scripts) and $WORK
(the scratch folder). Every wav, made now or earlier, must be 16-bit 44100 or 22050 Hz, last
the clip's "length" within 0.01 s and peak between 0.01 and 0.95, or the build fails naming the clip.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

TOLERANCE = 0.01
PEAK = 0.95
QUIET = 0.01  # a clip that never gets louder than this is a broken command, not a soft sound
RATES = {44100, 22050}


class SoundError(Exception):
    pass


def load(manifest):
    try:
        clips = json.loads(manifest.read_text())["clips"]
    except (OSError, ValueError, KeyError) as e:
        raise SoundError(f"{manifest}: expected {{\"clips\": {{...}}}}: {e}")
    if not isinstance(clips, dict) or not clips:
        raise SoundError(f"{manifest}: clips: expected an object with at least one clip")
    for name, clip in clips.items():
        at = f'{manifest}: clip "{name}"'
        if not isinstance(clip, dict):
            raise SoundError(f"{at}: expected an object")
        length = clip.get("length")
        if not isinstance(length, (int, float)) or isinstance(length, bool) or length <= 0:
            raise SoundError(f"{at}: length: expected a positive number of seconds")
        if not isinstance(clip.get("make"), str) or not clip["make"].strip():
            raise SoundError(f"{at}: make: expected a sox or espeak-ng command")
        if "/" in name or name.startswith("."):
            raise SoundError(f"{at}: the name must be usable as a file name")
    return clips


def soxi(flag, wav):
    r = subprocess.run(["soxi", flag, str(wav)], capture_output=True, text=True)
    if r.returncode != 0:
        raise SoundError(f"{wav}: soxi cannot read it: {r.stderr.strip()}")
    return r.stdout.strip()


def peak(wav):
    r = subprocess.run(["sox", str(wav), "-n", "stat"], capture_output=True, text=True)
    for line in r.stderr.splitlines():
        if line.startswith("Maximum amplitude"):
            return float(line.split(":")[1])
    raise SoundError(f"{wav}: sox stat gave no amplitude: {r.stderr.strip()}")


def check(name, clip, wav):
    at = f'clip "{name}" ({wav})'
    if not wav.is_file():
        raise SoundError(f"{at}: the make command wrote no file")
    rate, bits = int(soxi("-r", wav)), int(soxi("-b", wav))
    if rate not in RATES or bits != 16:
        raise SoundError(f"{at}: {bits}-bit {rate} Hz; expected 16-bit 44100 or 22050 Hz")
    duration = float(soxi("-D", wav))
    if abs(duration - clip["length"]) > TOLERANCE:
        raise SoundError(f"{at}: lasts {duration:.3f} s but sounds.json says {clip['length']} s")
    loudest = peak(wav)
    if loudest > PEAK:
        raise SoundError(f"{at}: peaks at {loudest:.2f}; keep clips below {PEAK} so nothing is harsh")
    if loudest < QUIET:
        raise SoundError(f"{at}: is silent (peak {loudest:.4f})")


def make(name, clip, out_dir, sounds_dir):
    work = Path(tempfile.mkdtemp(prefix=f"sky_sound_{name}_"))
    try:
        tmp = work / f"{name}.wav"
        env = dict(os.environ, OUT=str(tmp), SOUNDS=str(sounds_dir), WORK=str(work))
        r = subprocess.run(["bash", "-eo", "pipefail", "-c", clip["make"]], cwd=work, env=env,
                           capture_output=True, text=True)
        if r.returncode != 0:
            raise SoundError(f'clip "{name}": make failed ({r.returncode}): {r.stderr.strip()}')
        check(name, clip, tmp)
        shutil.move(str(tmp), out_dir / f"{name}.wav")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return name


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    sounds_dir = Path(argv[0]).resolve() / "sounds"
    out_dir = Path(argv[1]) / "sounds"
    out_dir.mkdir(parents=True, exist_ok=True)
    clips = load(sounds_dir / "sounds.json")
    # Any file next to sounds.json may be a helper script of a clip, so all of them count as inputs.
    newest = max(p.stat().st_mtime for p in [Path(__file__), *sounds_dir.iterdir()] if p.is_file())
    todo = [n for n in clips if not (out_dir / f"{n}.wav").exists() or (out_dir / f"{n}.wav").stat().st_mtime < newest]
    workers = max(1, min(8, os.cpu_count() or 1))
    with ThreadPoolExecutor(workers) as pool:
        for name in pool.map(lambda n: make(n, clips[n], out_dir, sounds_dir), todo):
            print(f"build_sounds: {name}: {clips[name]['length']} s")
    for name, clip in clips.items():
        check(name, clip, out_dir / f"{name}.wav")
    print(f"build_sounds: {len(clips)} clips checked, {len(todo)} made")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except SoundError as e:
        print(f"build_sounds: error: {e}", file=sys.stderr)
        sys.exit(1)
