#!/usr/bin/env bash
# What one dialogue of aparitii costs, static and dynamic:
#
#   bash bench/bench.sh [RUNS [LIMIT]]
#
# Builds the release preset (linked static) and the same linked
# dynamically, installs each with --strip, and measures both on the tests'
# dialogue and on a 200 MB line of which only 99 bytes are read: hyperfine
# times RUNS runs (51 unless given); callgrind counts instructions (the
# same on a busy machine) and /usr/bin/time the peak resident set, in /
# with an empty environment, on which start-up work depends; then
# callgrind_annotate shows where the static dialogue spends them.  It
# fails where that dialogue costs more instructions than LIMIT.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
top=$PWD runs=${1-51} limit=${2-} tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp tests/dialogue/typed "$tmp/dialogue"
printf 'a%sa' "$(head -c 98 /dev/zero | tr '\0' x)" >"$tmp/line"
truncate -s $((200 << 20)) "$tmp/line" # the rest is a hole, on no disk
echo >>"$tmp/line"
for build in static dynamic; do
  cmake --preset release -B "build/bench-$build" -DBUILD_TESTING=OFF \
    -DAPARITII_STATIC="$([[ $build == static ]] && echo ON || echo OFF)" >/dev/null
  cmake --build "build/bench-$build" >/dev/null
  cmake --install "build/bench-$build" --strip --prefix "$tmp/$build" >/dev/null
done
(cd "$tmp" && hyperfine --style basic --warmup 5 --runs "$runs" -L build static,dynamic \
  -L input dialogue,line --export-markdown times.md \
  './{build}/bin/aparitii <{input}' >/dev/null && cat times.md)

echo
echo "| build | input | instructions | peak RSS |"
echo "|---|---|---:|---:|"
cd /
for build in static dynamic; do
  for input in dialogue line; do
    env -i "$(command -v valgrind)" --tool=callgrind --callgrind-out-file=/dev/null \
      "$tmp/$build/bin/aparitii" <"$tmp/$input" >/dev/null 2>"$tmp/said"
    count=$(sed -n 's/.*Collected : //p' "$tmp/said")
    rss=$(env -i /usr/bin/time -f %M "$tmp/$build/bin/aparitii" <"$tmp/$input" 2>&1 >/dev/null)
    echo "| $build | $input | $count | $rss KiB |"
    [[ $build$input != staticdialogue ]] || dialogue=$count
  done
done
echo
env -i "$(command -v valgrind)" --tool=callgrind --callgrind-out-file="$tmp/out" \
  "$top/build/bench-static/aparitii" <"$tmp/dialogue" >/dev/null 2>&1
callgrind_annotate --inclusive=yes "$tmp/out" |
  grep -E 'PROGRAM TOTALS|:(main|std::ios_base::Init::Init\(\)|_dl_relocate_static_pie|exit) \['
if [[ -n $limit ]] && ((dialogue > limit)); then
  echo "bench: one dialogue of the static release costs $dialogue instructions, more than $limit" >&2
  exit 1
fi
