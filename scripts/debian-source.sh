# shellcheck shell=bash
# Sourced by the scripts that build libraries from the sources of Debian's own packages (the
# Windows build, the fuzz build).
#   debian_source NAME FOLDER HINT
# unpacks the source package NAME (Debian's patches applied) into FOLDER once and prints the
# folder it made; a second call finds it there. HINT names what adds the source entry of the
# archive, for the message when there is none.

debian_source() {
  local name="$1" root="$2" hint="$3" dir
  mkdir -p "$root"
  cd "$root" || return 1
  dir=$(find . -maxdepth 1 -type d -name "$name-[0-9]*" | head -n1)
  # A folder without the mark is what an interrupted unpack left.
  if [ -n "$dir" ] && [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir"
    dir=""
  fi
  if [ -z "$dir" ]; then
    fetch_source "$name" >"$root/$name.fetch.log" 2>&1 || {
      cat "$root/$name.fetch.log" >&2
      echo "cannot get the source of $name (is there a deb-src entry? run $hint)" >&2
      return 1
    }
    dir=$(find . -maxdepth 1 -type d -name "$name-[0-9]*" | head -n1)
    [ -n "$dir" ] || { echo "no source folder for $name" >&2; return 1; }
    touch "$dir/.unpacked"
  fi
  (cd "$dir" && pwd)
}

# The version of an unpacked source, from its Debian changelog.
debian_source_version() {
  sed -n '1s/^[^(]*(\([^)]*\)).*/\1/p' "$1/debian/changelog"
}

# The newest version first; a mirror may lack the sources of the security suite, so older
# versions of the same release are tried after it. `apt-get source` refuses a package whose
# signature file is gone from the archive; the tarballs it fetched are then checked against the
# .dsc and unpacked with the Debian patches by hand.
fetch_source() {
  local name="$1" version
  for version in "" $(apt-cache showsrc "$name" | sed -n 's/^Version: //p'); do
    rm -f "${name}"_*
    if apt-get source -q "$name${version:+=$version}"; then return 0; fi
    if ls "${name}"_*.dsc "${name}"_*.orig.tar.* "${name}"_*.debian.tar.* >/dev/null 2>&1; then
      unpack_by_hand "$name" && return 0
    fi
  done
  return 1
}

# Called where errexit does not hold (after `&&`), so each step returns on its own failure.
unpack_by_hand() {
  local name="$1" dsc orig debian version folder
  dsc=$(ls "${name}"_*.dsc | head -n1)
  # Every tarball the .dsc names and that was fetched must match its checksum.
  awk '/^Checksums-Sha256:/ {on=1; next} /^[^ ]/ {on=0} on && NF==3 {print $1"  "$3}' "$dsc" |
    while read -r sum file; do
      if [ -f "$file" ]; then echo "$sum  $file" | sha256sum -c --quiet - || exit 1; fi
    done || return 1
  orig=$(ls "${name}"_*.orig.tar.* | grep -v '\.asc$' | head -n1)
  debian=$(ls "${name}"_*.debian.tar.* | head -n1)
  version=$(sed -n 's/^Version: \([0-9]*:\)\?\([^-]*\)-.*/\2/p' "$dsc" | head -n1)
  folder="$name-$version"
  rm -rf "$folder" && mkdir -p "$folder" || return 1
  tar -xf "$orig" -C "$folder" --strip-components=1 && tar -xf "$debian" -C "$folder" ||
    { rm -rf "$folder"; return 1; }
  if [ -f "$folder/debian/patches/series" ]; then
    grep -v '^\s*#' "$folder/debian/patches/series" | while read -r patch _; do
      [ -z "$patch" ] || patch -d "$folder" -p1 -s <"$folder/debian/patches/$patch" || exit 1
    done || { rm -rf "$folder"; return 1; }
  fi
}
