#!/usr/bin/env bash
# The packages tried on bare Debian systems, as a user installs them, and
# the bare systems that CI's stages for other releases run in.
#
#   bash tests/systems.sh try installs|refuses
#       inside a bare system, from the unpacked sources: the packages in
#       /src, tried as a user installs them, each trial a stage, with
#       /src/emulators, which .ci/run writes with tools/facts.py: for each
#       package's architecture (linux-ARCH for an archive, deb-ARCH for a
#       .deb), qemu-user's program for it, a line each
#   bash tests/systems.sh sources ARCHIVE...
#       inside a bare system whose apt has deb-src lines: the sources that
#       each static archive's notices give the line to fetch, fetchable
#       at the versions named (fetchable), each archive a stage
#   bash tests/systems.sh in SUITE PACKAGES SOURCE COMMAND [FILE...]
#       makes a bare system of the Debian release SUITE with PACKAGES
#       (comma-separated), with the source package SOURCE and the FILEs in
#       /src, and runs COMMAND there as root, in the sources unpacked from
#       SOURCE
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

# The packages in /src, tried on a bare system as a user installs them:
# each archive's program answers and the commands of its texts hold, and
# each .deb installs, answers, has its manual pages and purges cleanly, or,
# on a release whose libraries are too old for it, is refused with nothing
# installed.  A .deb cut short is refused.  A program that this machine
# cannot run starts under qemu-user's program for its architecture.
answers() {
  $1 <"$typed" >/tmp/answered || return
  cmp -s /tmp/answered "$answer" || { echo "$1 answered: $(cat /tmp/answered)"; return 1; }
}

# The emulator that starts PROGRAM here, where this machine cannot: the
# qemu of the architecture NAME (linux-ARCH or deb-ARCH) in /src/emulators.
emulator() {
  local name qemu
  "$2" </dev/null >/dev/null 2>&1 && return
  while read -r name qemu; do
    [[ $name == "$1" ]] && echo "$qemu" && return
  done </src/emulators
  echo "/src/emulators names no emulator for $1" >&2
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

purged() {
  local files file left=()
  files=$(dpkg-query -L aparitii) || return
  apt-get purge -y -q aparitii || return
  for file in $files; do
    if [[ -e $file && ! -d $file ]] || [[ $file == */doc/aparitii && -e $file ]]; then
      left+=("$file")
    fi
  done
  ((${#left[@]} == 0)) || { echo "left after purge: ${left[*]}"; return 1; }
}

# The commands that a text of the Linux archive shows, run one by one as
# it shows them, as root, from the folder that it was unpacked to, in a
# login shell, whose PATH is a user's (the program under its emulator,
# where it needs one).  Before the removal, the program starts from the
# PATH and man shows its pages as the text says; after it, no aparitii is
# on the PATH, and nothing is left under /usr/local that was not there
# before.
archive_text() {
  local folder=$1 text=$2 emulator=$3 command before checked=false path
  before=$(find /usr/local | sort)
  while read -r command; do
    [[ $command == bin/aparitii* ]] && command="${emulator:+$emulator }$command"
    if [[ $command == rm\ * ]] && ! $checked; then
      {
        path=$(bash -lc 'command -v aparitii') || { echo "no aparitii on the PATH"; return 1; }
        answers "${emulator:+$emulator }$path" && manual_pages
      } </dev/null || return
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

# man, in a login shell, shows the English page, by default and with -L en,
# and the Romanian one with -L ro.
manual_pages() {
  bash -lc 'man aparitii' | grep -q '^DESCRIPTION' ||
    { echo "man aparitii does not show the English page"; return 1; }
  bash -lc 'man -L en aparitii' | grep -q '^DESCRIPTION' ||
    { echo "man -L en aparitii does not show the English page"; return 1; }
  bash -lc 'man -L ro aparitii' | grep -q '^DESCRIERE' ||
    { echo "man -L ro aparitii does not show the Romanian page"; return 1; }
}

try_packages() {
  local archive arch folder emulator deb
  for archive in /src/aparitii-*-linux-*.tar.gz; do
    folder=/tmp/$(basename "$archive" .tar.gz)
    arch=${folder##*-linux-}
    stage "archive-$arch-unpacks" tar -xzf "$archive" -C /tmp
    emulator=$(emulator "linux-$arch" "$folder/bin/aparitii")
    stage "archive-$arch-answers" answers "${emulator:+$emulator }$folder/bin/aparitii"
    stage "archive-$arch-text" archive_text "$folder" README.txt "$emulator"
    stage "archive-$arch-text-ro" archive_text "$folder" CITESTE.txt "$emulator"
  done
  for deb in /src/aparitii_*.deb; do
    arch=${deb##*_}
    arch=${arch%.deb}
    if [[ $1 == refuses ]]; then
      stage "deb-$arch-refused" refused "$deb"
      continue
    fi
    stage "deb-$arch-installs" apt-get install -y -q "$deb"
    emulator=$(emulator "deb-$arch" /usr/bin/aparitii)
    stage "deb-$arch-answers" answers "${emulator:+$emulator }/usr/bin/aparitii"
    stage "deb-$arch-manual-pages" manual_pages
    stage "deb-$arch-purges" purged
  done
  head -c 2000 "$(echo /src/aparitii_*_"$(dpkg --print-architecture)".deb)" >/tmp/cut-short.deb
  stage deb-cut-short-refused refused /tmp/cut-short.deb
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

sources_named() {
  local archive
  (($#)) || { echo "no archive given"; failed+=(sources); return; }
  for archive in "$@"; do
    stage "sources-$(basename "$archive" .tar.gz)" fetchable "$archive"
  done
}

# ---- Bare systems, made from Debian's archive ----

# The archive that this machine's apt uses for its own release.
mirror() {
  local codename uris
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  uris=$(apt-get indextargets --format '$(REPO_URI)' "Codename: $codename" \
    'Identifier: Packages' | sort -u) || return
  [[ -n $uris ]] || { echo "apt knows no archive of $codename"; return 1; }
  echo "${uris%%$'\n'*}"
}

# The lines of apt's sources that give the source packages of the release
# SUITE, from the archives that this machine's apt uses: the release's
# own, and the security archive's, where the C library's updates are.
source_lines() {
  local codename security
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  security=$(apt-get indextargets --format '$(REPO_URI)' \
    "Codename: $codename-security" 'Identifier: Packages' | sort -u) || return
  [[ -n $security ]] || { echo "apt knows no security archive of $codename"; return 1; }
  echo "deb-src $(mirror) $1 main"
  echo "deb-src ${security%%$'\n'*} $1-security main"
}

# Makes a bare system of a Debian release with mmdebstrap, with the given
# packages (comma-separated) and the files given in /src, and runs a
# command there as root; where WITH_SOURCES is set, apt there has the
# release's source packages too (source_lines).  FUSE, which reprotest's disorderfs needs, is
# there where this machine has it.  mmdebstrap runs in mount and PID
# namespaces of its own, and so does the command inside: whatever they
# mount or leave running ends with them, and nothing reaches this machine.
# The system itself is never kept.
in_system() {
  local suite=$1 include=$2 command=$3 archive file hooks=() arch archs
  local sources=()
  shift 3
  archive=$(mirror) || return
  if [[ -n ${WITH_SOURCES-} ]]; then
    mapfile -t sources < <(source_lines "$suite") || return
    ((${#sources[@]} == 2)) || { printf '%s\n' "${sources[@]}"; return 1; }
  fi
  archs=$(dpkg --print-architecture)
  for file in "$@"; do
    hooks+=(--customize-hook="copy-in $file /src")
    [[ $file == *.deb ]] && arch=${file##*_} && archs+=" ${arch%.deb}"
  done
  # The architectures of the packages to install (NAME:ARCH), which dpkg
  # must know.
  archs=$( (echo "$archs" | tr ' ' '\n'; tr , '\n' <<<"$include" |
    sed -n 's/^[^:]*://p') | awk '!seen[$0]++' | paste -sd,)
  unshare --mount --pid --fork --kill-child --propagation private -- \
    mmdebstrap --quiet --variant=apt --architectures="$archs" \
    ${include:+--include="$include"} \
    --customize-hook='mkdir -p "$1/src"' "${hooks[@]}" \
    --customize-hook='if [ -c /dev/fuse ]; then mknod -m 666 "$1/dev/fuse" c 10 229; fi' \
    --customize-hook="unshare --pid --fork --kill-child --mount-proc=\"\$1/proc\" chroot \"\$1\" /usr/bin/env -i CI_IN_SYSTEM=1 HOME=/root LANG=C.UTF-8 PATH=/usr/sbin:/usr/bin:/sbin:/bin bash -c $command" \
    "$suite" /dev/null "$archive" "${sources[@]}"
}

# COMMAND run inside, in the sources unpacked from the source package
# SOURCE, quoted for the shell.
inside() {
  local name=${1##*/} command q="'"
  command="cd /src && tar -xzf $name && cd ${name%.tar.gz} && $2"
  echo "'${command//$q/$q\\$q$q}'"
}

case ${1-} in
try) try_packages "${2-}"; verdict ;;
sources) shift; sources_named "$@"; verdict ;;
in) in_system "$2" "$3" "$(inside "$4" "$5")" "$4" "${@:6}" ;;
*)
  echo "usage: bash tests/systems.sh try installs|refuses" >&2
  echo "       bash tests/systems.sh sources ARCHIVE..." >&2
  echo "       bash tests/systems.sh in SUITE PACKAGES SOURCE COMMAND [FILE...]" >&2
  exit 2
  ;;
esac
