# CI's stages in bare systems of Debian 11, 12 and 13, made by mmdebstrap
# from the archive that this machine's apt uses, in mount and PID
# namespaces of their own, so that what they mount or start ends with
# them.  The stages run at once, each into its log in build/ci, shown when
# all have ended.
started=() begun=false only=${only-}
begin() {
  [[ -z $only || $1 == "$only" ]] || return 0
  begun=true
  mkdir -p build/ci
  echo "### $1: started, into build/ci/$1.log"
  (failed=() && stage "$@" && ((${#failed[@]} == 0))) >"build/ci/$1.log" 2>&1 &
  started+=("$1:$!")
}

# The archive that this machine's apt uses for a release, by its codename.
archive() {
  local uris
  uris=$(apt-get indextargets --format '$(REPO_URI)' "Codename: $1" \
    'Identifier: Packages' | sort -u)
  [[ -n $uris ]] || { echo "apt knows no archive of $1" >&2; return 1; }
  echo "${uris%%$'\n'*}"
}
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")

# in_system SUITE INCLUDE COMMAND SOURCE [FILE...]: a bare system of SUITE
# with the packages INCLUDE and the files in /src, where COMMAND runs as
# root in the sources unpacked from SOURCE.  With WITH_SOURCES, its apt has
# the source packages of the release and of its security archive (the C
# library's updates).  FUSE, for reprotest's disorderfs, where it is here.
in_system() {
  local suite=$1 include=$2 command=$3 name=${4##*/} file hooks=() q="'"
  local archs=$(dpkg --print-architecture) sources=()
  shift 3
  if [[ -n ${WITH_SOURCES-} ]]; then
    sources=("deb-src $(archive "$codename") $suite main"
      "deb-src $(archive "$codename-security") $suite-security main") || return
  fi
  for file in "$@"; do
    hooks+=(--customize-hook="copy-in $file /src")
    [[ $file == *.deb ]] && file=${file##*_} && archs+=",${file%.deb}"
  done
  command="cd /src && tar -xzf $name && cd ${name%.tar.gz} && $command"
  unshare --mount --pid --fork --kill-child --propagation private -- \
    mmdebstrap --quiet --variant=apt --include="$include" \
    --architectures="$(tr , '\n' <<<"$archs" | sort -u | paste -sd,)" \
    --customize-hook='mkdir -p "$1/src"' "${hooks[@]}" \
    --customize-hook='if [ -c /dev/fuse ]; then mknod -m 666 "$1/dev/fuse" c 10 229; fi' \
    --customize-hook="unshare --pid --fork --kill-child --mount-proc=\"\$1/proc\" chroot \"\$1\" /usr/bin/env -i CI_IN_SYSTEM=1 HOME=/root LANG=C.UTF-8 PATH=/usr/sbin:/usr/bin:/sbin:/bin bash -c '${command//$q/$q\\$q$q}'" \
    "$suite" /dev/null "$(archive "$codename")" "${sources[@]}"
}

# piuparts installs and purges each .deb in a copy of a bare system of
# SUITE that has the .debs' architectures and the libraries that their
# Depends name (which piuparts would otherwise purge, where essential).
# Debian 12's piuparts does not know the folder that Debian 13's debconf
# leaves for the templates that apt's hook extracts.
piuparts_on() {
  local suite=$1 base=$PWD/build/ci/$1.tar.gz deb arch archs=() include=() status=0
  shift
  for deb in "$@"; do
    arch=$(dpkg-deb -f "$deb" Architecture) && archs+=("$arch") || return
    include+=($(dpkg-deb -f "$deb" Depends | sed "s/ ([^)]*)//g; s/, */:$arch\n/g; s/\$/:$arch/"))
  done
  mmdebstrap --quiet --variant=minbase --include="$(IFS=,; echo "${include[*]}")" \
    --architectures="$(printf '%s\n' "${archs[@]}" | sort -u | paste -sd,)" \
    "$suite" "$base" "$(archive "$codename")" || return
  for deb in "$@"; do
    unshare --mount --pid --fork --kill-child --propagation private -- \
      piuparts --basetgz="$base" --distribution="$suite" \
      --ignore=/var/cache/debconf/tmp.ci/ --tmpdir="$PWD/build/ci" "$deb" ||
      status=1
  done
  return $status
}

other_releases() {
  local source file debs archives suite entry
  for file in build/release/aparitii-*.tar.gz; do
    [[ $file =~ /aparitii-[0-9.]+\.tar\.gz$ ]] && source=$file
  done
  debs=(build/deb/aparitii_*.deb build/deb-cross/aparitii_*.deb)
  archives=(build/release/aparitii-*-linux-*.tar.gz build/linux-*/aparitii-*-linux-*.tar.gz)
  for file in "${source-}" "${debs[0]}" "${archives[0]}"; do
    [[ -f $file ]] || {
      skip "bare systems" "no ${file:-source package}: the release and deb stages make them"
      failed+=(bare-systems)
      return
    }
  done
  # Debian 13 makes its own packages, and fetches their sources there.
  WITH_SOURCES=1 begin debian-13 in_system trixie git,ca-certificates \
    'CI=true bash .ci/run --here && bash tests/systems.sh sources build/*/aparitii-*-linux-*.tar.gz' "$source"
  begin debian-11 in_system bullseye git,ca-certificates 'CI=true bash .ci/run --old' "$source"
  # As a user builds the source package: with the README's line, no git.
  begin debian-12-source in_system bookworm ca-certificates \
    'bash .ci/run --block install-build && cmake --workflow --preset dev && cmake --workflow --preset release' "$source"
  # Debian 11 is too old for the .debs, which it refuses.
  begin packages-bullseye in_system bullseye man-db 'bash tests/systems.sh try refuses' \
    "$source" build/deb/aparitii_*_"$(dpkg --print-architecture)".deb build/release/aparitii-*-linux-*.tar.gz
  for suite in bookworm trixie; do
    begin "packages-$suite" in_system $suite man-db,qemu-user,autopkgtest \
      'bash tests/systems.sh try installs' "$source" "${debs[@]}" "${archives[@]}"
    begin "piuparts-$suite" piuparts_on $suite "${debs[@]}"
  done
  # The sources that the archives' notices name for the LGPL, fetchable
  # as they say, at those versions, from Debian 12's archive.
  WITH_SOURCES=1 begin sources-bookworm in_system bookworm ca-certificates \
    'bash tests/systems.sh sources /src/aparitii-*-linux-*.tar.gz' "$source" "${archives[@]}"
  for suite in bullseye bookworm trixie; do
    begin "plans-$suite" in_system $suite ca-certificates 'bash .ci/run --plans' "$source"
  done
  for entry in "${started[@]}"; do
    wait "${entry##*:}" || failed+=("${entry%:*}")
    cat "build/ci/${entry%:*}.log"
  done
}
