#!/usr/bin/env bash
# The web build takes Box2D's source only when it chains to the archive's keys: a small archive
# of our own (a throwaway key as "the archive", a signed InRelease, a Sources index, a source
# package) is accepted whole, and each way of breaking a link is refused with a message naming
# the file at fault.
set -euo pipefail
root="$2"
verify="$root/tools/verify_debian_source.py"
command -v gpg >/dev/null || { echo "gpg is not installed: nothing to sign the test archive with" >&2; exit 1; }
work=$(mktemp -d)
trap 'gpgconf --homedir "$work/gnupg" --kill all >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
export GNUPGHOME=$work/gnupg
mkdir -m 700 "$GNUPGHOME"

key() {  # name -> a keyring holding a new key of that name
  gpg --batch -q --passphrase '' --quick-gen-key "$1 <$1@example.invalid>" ed25519 sign never 2>/dev/null
  gpg --batch -q --export "$1@example.invalid" > "$work/$1.gpg"
}
key archive
key stranger

# The archive as apt leaves it: lists/ with InRelease and Sources, get/ with the package.
make_archive() {  # dir, signer
  local dir=$1 signer=$2
  mkdir -p "$dir/lists" "$dir/get"
  printf 'Format: 3.0 (quilt)\nSource: box2d\nVersion: 2.4.1-3\n' > "$dir/get/box2d_2.4.1-3.dsc"
  head -c 4000 /dev/urandom > "$dir/get/box2d_2.4.1.orig.tar.gz"
  head -c 300 /dev/urandom > "$dir/get/box2d_2.4.1-3.debian.tar.xz"
  {
    printf 'Package: boxed\nVersion: 1.0-1\nChecksums-Sha256:\n %s 1 boxed_1.0-1.dsc\n\n' "$(printf x | sha256sum | cut -d' ' -f1)"
    printf 'Package: box2d\nVersion: 2.4.1-3\nChecksums-Sha256:\n'
    (cd "$dir/get" && for f in box2d_2.4.1-3.dsc box2d_2.4.1.orig.tar.gz box2d_2.4.1-3.debian.tar.xz; do
       printf ' %s %s %s\n' "$(sha256sum "$f" | cut -d' ' -f1)" "$(stat -c %s "$f")" "$f"; done)
  } > "$dir/lists/host_debian_dists_stable_main_source_Sources"
  release "$dir" "$signer"
}
release() {  # dir, signer: signs an InRelease listing the Sources index as it is now
  local s="$1/lists/host_debian_dists_stable_main_source_Sources"
  printf 'Suite: stable\nSHA256:\n %s %s main/source/Sources\n' "$(sha256sum "$s" | cut -d' ' -f1)" "$(stat -c %s "$s")" \
    | gpg --batch -q --yes --local-user "$2@example.invalid" --clearsign -o "$1/lists/host_debian_dists_stable_InRelease"
}
run() {  # dir -> prints the verifier's output, returns its status
  python3 "$verify" "$work/archive.gpg" "$1/lists" "$1/get/box2d_2.4.1-3.dsc" 2>&1
}

n=0
expect() {  # label, pattern the refusal must show, change to make to a good archive
  local label=$1 pattern=$2 change=$3 dir out
  n=$((n + 1)); dir=$work/case$n
  make_archive "$dir" archive
  (cd "$dir" && eval "$change")
  if out=$(run "$dir"); then
    echo "FAIL $label: accepted: $out"; exit 1
  fi
  grep -q "^Refusing the source package: .*$pattern" <<<"$out" || { echo "FAIL $label: message was: $out"; exit 1; }
  echo "ok   $label: $out"
}

make_archive "$work/good" archive
out=$(run "$work/good") || { echo "FAIL a good archive is refused: $out"; exit 1; }
grep -q '^box2d 2.4.1-3: 3 files match' <<<"$out" || { echo "FAIL unexpected: $out"; exit 1; }
echo "ok   a good archive: $out"

expect "a changed tarball" 'box2d_2.4.1.orig.tar.gz: its SHA-256' \
  'printf "evil" >> get/box2d_2.4.1.orig.tar.gz'
expect "a tarball of the same size, other bytes" 'box2d_2.4.1-3.debian.tar.xz: its SHA-256' \
  'head -c 300 /dev/urandom > get/box2d_2.4.1-3.debian.tar.xz'
expect "a changed .dsc" 'box2d_2.4.1-3.dsc: its SHA-256' \
  'printf "Files:\n 0 0 other.tar\n" >> get/box2d_2.4.1-3.dsc'
expect "a missing file" 'box2d_2.4.1-3.debian.tar.xz: missing' \
  'rm get/box2d_2.4.1-3.debian.tar.xz'
expect "Sources changed to match changed files" 'Sources: its SHA-256 is not the one' \
  'printf "evil" >> get/box2d_2.4.1.orig.tar.gz; sed -i "s/^ [0-9a-f]* 4000 / $(sha256sum get/box2d_2.4.1.orig.tar.gz | cut -d" " -f1) 4004 /" lists/*_Sources'
expect "InRelease signed by a key not in the keyring" 'signature not good: host_debian_dists_stable_InRelease' \
  'release . stranger'
expect "InRelease edited after signing" 'signature not good' \
  'sed -i "s/^Suite: stable/Suite: evil/" lists/*_InRelease'
# Text outside the signed part is not believed: a forged hash for changed Sources placed there.
expect "a forged hash outside the signature" 'Sources: its SHA-256 is not the one' \
  'printf "x\n" >> lists/*_Sources; printf " %s %s main/source/Sources\n" "$(sha256sum lists/*_Sources | cut -d" " -f1)" "$(stat -c %s lists/*_Sources)" >> lists/*_InRelease'
expect "no InRelease at all" 'no Sources index .* is signed' \
  'rm lists/*_InRelease'
expect "another version than the index lists" 'box2d 2.4.1-4 is in no Sources index' \
  'sed -i "s/^Version: .*/Version: 2.4.1-4/" get/box2d_2.4.1-3.dsc'
