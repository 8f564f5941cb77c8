#!/usr/bin/env bash
# The search as users type against the byte-wise search it grew from, on a generated catalogue
# (1,000,000 songs in 20 list files, seed 7, Windows-1250, and the same catalogue in UTF-8): the
# baseline build's `find-songs` against this build's `find-songs --exact` (target: as fast) and
# `find-songs` (target: at most 1.5x), all run in turn with bench_interleave, output to /dev/null.
#
#   bench/run-search-fold.sh BASELINE_CLI [BUILD_FOLDER]
# ZV_BENCH_RUNS changes the number of rounds (default 15); ZV_BENCH_QUERIES the queries (default
# "ljubav kisa zz"); ZV_BENCH_LISTS names a Windows-1250 catalogue folder made already.
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

baseline=${1:?Upotreba: bench/run-search-fold.sh STARI_CLI [BUILD]}
build=${2:-$ZV_ROOT/build}
runs=${ZV_BENCH_RUNS:-15}
read -r -a queries <<<"${ZV_BENCH_QUERIES:-ljubav kisa zz}"

zv_ensure_packages "${ZV_PACKAGES[@]}"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$ZV_ROOT" -B "$build" -G Ninja >/dev/null
fi
cmake --build "$build" --target zvukomat-cli zv-make-lists bench_interleave >/dev/null

work=$(mktemp -d /tmp/zv-bench-fold.XXXXXX)
trap 'rm -rf "$work"' EXIT
lists=${ZV_BENCH_LISTS:-}
if [ -z "$lists" ]; then
    lists=$work/cp1250
    "$build/tools/zv-make-lists" --seed 7 --songs 1000000 --files 20 "$lists" >/dev/null
fi
mkdir -p "$work/utf8"
for f in "$lists"/*.lst; do
    iconv -f CP1250 -t UTF-8 "$f" >"$work/utf8/$(basename "$f")"
done

cli=$build/zvukomat-cli
for folder in "$lists" "$work/utf8"; do
    for query in "${queries[@]}"; do
        echo "== find-songs $query, $(basename "$folder")"
        "$build/bench/bench_interleave" --null "$runs" \
            "$baseline" --lists "$folder" find-songs "$query" ";;" \
            "$cli" --lists "$folder" find-songs --exact "$query" ";;" \
            "$cli" --lists "$folder" find-songs "$query"
    done
done
