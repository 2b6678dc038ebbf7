#!/usr/bin/env python3
"""Checks a downloaded Debian source package against Debian's archive keys.

    verify_debian_source.py KEYRING LISTS_DIR DSC

A .dsc is signed by its maintainer, whose key is not in the archive keyring, so its own
signature proves nothing here. What chains to the archive keys is: the suite's InRelease
(signed by the archive) lists the SHA-256 of its Sources index, and Sources lists the SHA-256
and size of the .dsc and of every file it names. This script walks that chain, reading from
InRelease only the text the signature covers, and exits non-zero with a message naming what
failed when any link is missing or does not match.
"""
import hashlib
import pathlib
import subprocess
import sys
import tempfile


class Refused(Exception):
    pass


def sha256(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def paragraphs(text):
    """Deb822 paragraphs as dicts; a field's continuation lines are kept, one per line."""
    out, cur, key = [], {}, None
    for line in text.splitlines():
        if not line.strip():
            if cur:
                out.append(cur)
            cur, key = {}, None
        elif line[0] in " \t" and key:
            cur[key] += "\n" + line.strip()
        elif ":" in line:
            key, _, value = line.partition(":")
            key = key.strip()
            cur[key] = value.strip()
    if cur:
        out.append(cur)
    return out


def checksums(field):
    """'sha size name' lines as {name: (sha, size)}."""
    out = {}
    for line in field.splitlines():
        parts = line.split()
        if len(parts) == 3:
            out[parts[2]] = (parts[0].lower(), int(parts[1]))
    return out


def signed_text(keyring, path):
    """The part of a clear-signed file that a key of the keyring signed, or None."""
    with tempfile.TemporaryDirectory() as tmp:
        out = pathlib.Path(tmp) / "signed"
        r = subprocess.run(["gpgv", "--keyring", str(keyring), "--output", str(out), str(path)],
                           capture_output=True)
        if r.returncode != 0 or not out.exists():
            return None
        return out.read_text(encoding="utf-8", errors="replace")


def index_text(path):
    """An index as apt keeps it (plain or compressed), through apt's own reader."""
    r = subprocess.run(["/usr/lib/apt/apt-helper", "cat-file", str(path)], capture_output=True)
    if r.returncode != 0:
        raise Refused(f"{path.name}: apt cannot read it ({r.stderr.decode(errors='replace').strip()})")
    return r.stdout


def verified_sources(keyring, lists):
    """The Sources indexes whose hash a signed InRelease vouches for, as (name, text)."""
    found, unsigned = [], []
    for release in sorted(lists.glob("*_InRelease")):
        text = signed_text(keyring, release)
        if text is None:
            unsigned.append(release.name)
            continue
        fields = paragraphs(text)[0] if paragraphs(text) else {}
        listed = checksums(fields.get("SHA256", ""))
        prefix = release.name[: -len("InRelease")]
        for index in sorted(lists.glob(prefix + "*_source_Sources*")):
            rel = index.name[len(prefix):]
            rel = rel.split(".")[0].replace("_", "/")  # main_source_Sources.lz4 -> main/source/Sources
            data = index_text(index)
            want = listed.get(rel)
            if want is None:
                raise Refused(f"{index.name}: {release.name} does not list {rel}")
            if hashlib.sha256(data).hexdigest() != want[0] or len(data) != want[1]:
                raise Refused(f"{index.name}: its SHA-256 is not the one {release.name} lists")
            found.append((index.name, data.decode("utf-8", errors="replace")))
    return found, unsigned


def verify(keyring, lists, dsc):
    keyring, lists, dsc = pathlib.Path(keyring), pathlib.Path(lists), pathlib.Path(dsc)
    if not keyring.is_file():
        raise Refused(f"{keyring}: no such keyring (it comes with the debian-archive-keyring package)")
    if not dsc.is_file():
        raise Refused(f"{dsc}: no such file")
    # Name and version from the .dsc's own text; its hash is checked below, so a changed
    # .dsc is caught however it names itself.
    body = dsc.read_text(encoding="utf-8", errors="replace")
    fields = next((p for p in paragraphs(body) if "Source" in p), {})
    name, version = fields.get("Source"), fields.get("Version")
    if not name or not version:
        raise Refused(f"{dsc.name}: not a source package description (no Source or Version)")
    sources, unsigned = verified_sources(keyring, lists)
    if not sources:
        why = f" (signature not good: {', '.join(unsigned)})" if unsigned else ""
        raise Refused(f"no Sources index in {lists} is signed by a key of {keyring}{why}")
    entry = None
    for _, text in sources:
        for p in paragraphs(text):
            if p.get("Package") == name and p.get("Version") == version:
                entry = p
                break
        if entry:
            break
    if entry is None:
        raise Refused(f"{dsc.name}: {name} {version} is in no Sources index signed by Debian's archive keys")
    files = checksums(entry.get("Checksums-Sha256", ""))
    if dsc.name not in files:
        raise Refused(f"{dsc.name}: the signed Sources index lists other files for {name} {version}")
    for file, (want, size) in sorted(files.items()):
        path = dsc.parent / file
        if not path.is_file():
            raise Refused(f"{file}: missing beside {dsc.name}")
        if path.stat().st_size != size or sha256(path) != want:
            raise Refused(f"{file}: its SHA-256 is not the one Debian's signed index lists")
    return name, version, sorted(files)


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    try:
        name, version, files = verify(*argv[1:])
    except Refused as e:
        print(f"Refusing the source package: {e}", file=sys.stderr)
        return 1
    print(f"{name} {version}: {len(files)} files match Debian's signed archive index")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
