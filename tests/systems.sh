#!/usr/bin/env bash
# The packages tried on a bare Debian system, as a user installs them, and
# what the tools for it (autopkgtest, piuparts) do not: CI's stages in
# bare systems (.ci/systems.sh) run it there, from the unpacked sources.
#
#   bash tests/systems.sh try installs|refuses
#       the packages in /src: each archive's program answers and the
#       commands of its texts hold; each .deb passes its autopkgtest, or,
#       on a release whose libraries are too old for it, is refused with
#       nothing installed; a .deb cut short is refused
#   bash tests/systems.sh sources ARCHIVE...
#       where apt has deb-src lines: the sources that each static
#       archive's notices give the line to fetch, fetchable at the
#       versions named
#
# The stages are CI's (.ci/stages.sh): each says its name and time, and the
# last line names every stage that failed.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../.ci/stages.sh"
# The dialogue that each program is tried with: what is typed, and the
# whole answer.
typed=$here/dialogue/typed
answer=$here/dialogue/answer

answers() {
  $1 <"$typed" >/tmp/answered || return
  cmp -s /tmp/answered "$answer" || { echo "$1 answered: $(cat /tmp/answered)"; return 1; }
}

# The program of qemu-user that runs PROGRAM here, where this machine
# cannot run it itself, or nothing.
emulator() {
  local qemu
  "$1" </dev/null >/dev/null 2>&1 && return
  for qemu in /usr/bin/qemu-*; do
    "$qemu" "$1" </dev/null >/dev/null 2>&1 && echo "$qemu" && return
  done
  echo "nothing here runs $1" >&2
  return 1
}

refused() {
  if apt-get install -y -q "$1"; then
    echo "apt installed $1"
    return 1
  fi
  if dpkg-query -W aparitii 2>/dev/null; then
    echo "apt refused $1, but aparitii is installed"
    return 1
  fi
}

# The commands that a text of the Linux archive shows, run one by one as
# it shows them, as root, from the folder that it was unpacked to, in a
# login shell, whose PATH is a user's (the program under its emulator,
# where it needs one).  Before the removal, the program on the PATH
# answers and man shows its pages, as the .deb's autopkgtest checks them;
# after it, no aparitii is on the PATH, and nothing is left under
# /usr/local that was not there before.
archive_text() {
  local folder=$1 text=$2 emulator=$3 command before checked=false
  before=$(find /usr/local | sort)
  while read -r command; do
    [[ $command == bin/aparitii* ]] && command="${emulator:+$emulator }$command"
    if [[ $command == rm\ * ]] && ! $checked; then
      bash -l debian/tests/dialogue </dev/null || { echo "the installed aparitii fails the .deb's autopkgtest"; return 1; }
      checked=true
    fi
    echo
    echo "+ $command"
    (cd "$folder" && bash -lc "$command" <"$typed") || return
  done < <(sed -n 's/^    //p' "$folder/$text")
  $checked || { echo "$text removes nothing"; return 1; }
  ! bash -lc 'command -v aparitii' || return
  diff <(echo "$before") <(find /usr/local | sort) ||
    { echo "left under /usr/local (>) after the removal"; return 1; }
}

# The autopkgtest of a .deb (debian/tests), with no other aparitii
# installed, which would stand for it.
autopkgtested() {
  if dpkg-query -W aparitii >/dev/null 2>&1; then
    apt-get purge -y -q aparitii || return
  fi
  autopkgtest "$1" . -- null
}

try_packages() {
  local archive arch folder emulator deb
  for archive in /src/aparitii-*-linux-*.tar.gz; do
    folder=/tmp/$(basename "$archive" .tar.gz)
    arch=${folder##*-linux-}
    stage "archive-$arch-unpacks" tar -xzf "$archive" -C /tmp
    emulator=$(emulator "$folder/bin/aparitii")
    stage "archive-$arch-answers" answers "${emulator:+$emulator }$folder/bin/aparitii"
    stage "archive-$arch-text" archive_text "$folder" README.txt "$emulator"
    stage "archive-$arch-text-ro" archive_text "$folder" CITESTE.txt "$emulator"
  done
  head -c 2000 "$(echo /src/aparitii_*_"$(dpkg --print-architecture)".deb)" >/tmp/cut-short.deb
  stage deb-cut-short-refused refused /tmp/cut-short.deb
  for deb in /src/aparitii_*.deb; do
    arch=${deb##*_}
    arch=${arch%.deb}
    if [[ $1 == refuses ]]; then
      stage "deb-$arch-refused" refused "$deb"
    else
      stage "deb-$arch-autopkgtest" autopkgtested "$deb"
    fi
  done
}

# The sources that a static archive's notices give the line to fetch, for
# the LGPL (libraries.txt), each fetched as that line does, but with
# --print-uris, which downloads nothing: apt, with deb-src lines for the
# release, has each at exactly the version named, its .dsc named so
# (apt-get source NAME=VERSION of a source that a binary package is named
# after gives that package's source, at its own version, without a word);
# its files and their size go into the log.
fetchable() {
  local line word listed dsc
  line=$(tar -xzOf "$1" --wildcards '*/share/doc/aparitii/libraries.txt' |
    sed -n 's/^    apt-get source --download-only --only-source //p')
  [[ -n $line ]] || { echo "$1: its notices give no line that fetches sources"; return 1; }
  for word in $line; do
    listed=$(apt-get source --print-uris --only-source "$word" 2>&1) ||
      { echo "$listed"; return 1; }
    dsc="${word%%=*}_${word#*=}"
    dsc="${dsc/_*:/_}.dsc"
    grep -q "^'[^']*' $dsc " <<<"$listed" ||
      { echo "apt gives no $dsc for $word:"; echo "$listed"; return 1; }
    awk -v word="$word" '/^\047/ {n++; s += $3; print "  " $2 " " $3}
      END {printf "%s: %d files, %.1f MB\n", word, n, s / 1e6}' <<<"$listed"
  done
}

case ${1-} in
try) try_packages "${2-}"; verdict ;;
sources)
  shift
  (($#)) || { echo "no archive given"; exit 1; }
  for archive in "$@"; do
    stage "sources-$(basename "$archive" .tar.gz)" fetchable "$archive"
  done
  verdict
  ;;
*)
  echo "usage: bash tests/systems.sh try installs|refuses" >&2
  echo "       bash tests/systems.sh sources ARCHIVE..." >&2
  exit 2
  ;;
esac
