#!/usr/bin/env bash
# Measures the index build on a generated catalogue (1,000,000 songs in 20 list files):
#   - bench_index: the build alone, in MB/s;
#   - wall time of the whole `zvukomat-cli --lists DIR index > /dev/null` process against
#     `wc -l DIR/*.lst > /dev/null` on the same files, warm cache, best of several runs;
#   - peak memory of `zvukomat-cli index`.
# Targets: the index process at most twice as long as wc -l, peak memory under 64 MB.
#
#   bench/run-index.sh [BUILD_FOLDER]        (default: build)
# ZV_BENCH_SONGS, ZV_BENCH_FILES and ZV_BENCH_RUNS change the size and the number of runs.
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

build=${1:-$ZV_ROOT/build}
songs=${ZV_BENCH_SONGS:-1000000}
files=${ZV_BENCH_FILES:-20}
runs=${ZV_BENCH_RUNS:-20}

zv_ensure_packages "${ZV_PACKAGES[@]}" time hyperfine
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$ZV_ROOT" -B "$build" -G Ninja >/dev/null
fi
cmake --build "$build" --target zvukomat-cli zv-make-lists bench_index >/dev/null

work=$(mktemp -d /tmp/zv-bench-index.XXXXXX)
trap 'rm -rf "$work"' EXIT
lists="$work/liste"
"$build/tools/zv-make-lists" --seed 1 --songs "$songs" --files "$files" "$lists"
cli="$build/zvukomat-cli"
lst=("$lists"/*.lst)

build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
bytes=$(cat "${lst[@]}" | wc -c)
echo "== Katalog: $songs pesama u $files lista, $bytes bajtova; build $build_type; $(nproc) jezgra"

echo "== bench_index"
"$build/bench/bench_index" "$lists" 7

entries=$("$cli" --lists "$lists" index | wc -l)
echo "== Stavki indeksa: $entries"

# Best wall time in milliseconds of a command with its output thrown away, after two warm-up runs.
best_ms() {
    local best="" t0 t1 us i
    for ((i = 0; i < runs + 2; i++)); do
        t0=${EPOCHREALTIME/[.,]/}
        "$@" >/dev/null
        t1=${EPOCHREALTIME/[.,]/}
        us=$((t1 - t0))
        if ((i >= 2)) && { [ -z "$best" ] || ((us < best)); }; then
            best=$us
        fi
    done
    awk -v us="$best" 'BEGIN { printf "%.1f", us / 1000 }'
}

echo "== Vreme (topli kes, najbolje od $runs)"
if command -v hyperfine >/dev/null; then
    hyperfine -N --warmup 3 --runs "$runs" --export-csv "$work/times.csv" \
        "wc -l ${lst[*]}" "$cli --lists $lists index" >"$work/hyperfine.txt" 2>&1
    # columns: command,mean,stddev,median,user,system,min,max (seconds)
    wc_ms=$(awk -F, 'NR == 2 { printf "%.1f", $7 * 1000 }' "$work/times.csv")
    index_ms=$(awk -F, 'NR == 3 { printf "%.1f", $7 * 1000 }' "$work/times.csv")
    awk -F, 'NR > 1 { printf "  %-20s srednje %.1f ms +- %.1f, user %.1f ms, sys %.1f ms\n",
                      NR == 2 ? "wc -l:" : "zvukomat-cli index:", $2 * 1000, $3 * 1000, $5 * 1000, $6 * 1000 }' \
        "$work/times.csv"
    # On a busy machine the processor time (user + sys) is steadier than the wall time.
    awk -F, 'NR == 2 { w = $5 + $6 } NR == 3 { z = $5 + $6 }
             END { printf "  procesorsko vreme (user + sys): wc -l %.1f ms, zvukomat-cli index %.1f ms, odnos %.2f\n",
                   w * 1000, z * 1000, z / w }' "$work/times.csv"
else
    wc_ms=$(best_ms wc -l "${lst[@]}")
    index_ms=$(best_ms "$cli" --lists "$lists" index)
fi
ratio=$(awk -v a="$index_ms" -v b="$wc_ms" 'BEGIN { printf "%.2f", a / b }')
echo "  wc -l:               najbolje $wc_ms ms"
echo "  zvukomat-cli index:  najbolje $index_ms ms"
echo "  odnos:               $ratio (cilj: najvise 2)"

/usr/bin/time -v "$cli" --lists "$lists" index 2>"$work/time.txt" >/dev/null
peak_kb=$(sed -n 's/.*Maximum resident set size (kbytes): *//p' "$work/time.txt")
echo "== Najveca zauzeta memorija zvukomat-cli index: $peak_kb KB = $((peak_kb / 1024)) MB (cilj: manje od 64 MB)"

if awk -v r="$ratio" -v kb="$peak_kb" 'BEGIN { exit !(r <= 2 && kb < 64 * 1024) }'; then
    echo "== Ciljevi ispunjeni"
else
    echo "== Ciljevi NISU ispunjeni"
    exit 1
fi
