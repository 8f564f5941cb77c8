#!/usr/bin/env bash
# Measures the index build on a generated catalogue (1,000,000 songs in 20 list files, seed 7):
#   - bench_index: the build alone, in MB/s;
#   - wall time of the whole `zvukomat-cli --lists DIR index` process against `wc -l DIR/*.lst`
#     on the same files, with hyperfine -N -w 3 -r 30 --output=pipe (warm cache), mean and
#     fastest run, and the processor time (user + sys) of both;
#   - peak memory of `zvukomat-cli index`.
# Targets: the index process at most twice as long as wc -l (means), peak memory under 64 MB.
# The machine has few cores: when other work runs at the same time, the wall times say little and
# the processor times more; the load average is printed with the figures.
#
#   bench/run-index.sh [BUILD_FOLDER]        (default: build)
# ZV_BENCH_SONGS, ZV_BENCH_FILES, ZV_BENCH_SEED and ZV_BENCH_RUNS change the catalogue and the
# number of runs.
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

build=${1:-$ZV_ROOT/build}
songs=${ZV_BENCH_SONGS:-1000000}
files=${ZV_BENCH_FILES:-20}
seed=${ZV_BENCH_SEED:-7}
runs=${ZV_BENCH_RUNS:-30}

zv_ensure_packages "${ZV_PACKAGES[@]}" time hyperfine
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$ZV_ROOT" -B "$build" -G Ninja >/dev/null
fi
cmake --build "$build" --target zvukomat-cli zv-make-lists bench_index >/dev/null

work=$(mktemp -d /tmp/zv-bench-index.XXXXXX)
trap 'rm -rf "$work"' EXIT
lists="$work/liste"
"$build/tools/zv-make-lists" --seed "$seed" --songs "$songs" --files "$files" "$lists"
cli="$build/zvukomat-cli"
lst=("$lists"/*.lst)

build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
bytes=$(cat "${lst[@]}" | wc -c)
echo "== Katalog: $songs pesama u $files lista, $bytes bajtova; build $build_type; $(nproc) jezgra"

echo "== bench_index"
"$build/bench/bench_index" "$lists" 7

entries=$("$cli" --lists "$lists" index | wc -l)
echo "== Stavki indeksa: $entries"

# Mean wall time in milliseconds of a command with its output thrown away, after three warm-up
# runs (used only where hyperfine is missing).
mean_ms() {
    local total=0 t0 t1 i
    for ((i = 0; i < runs + 3; i++)); do
        t0=${EPOCHREALTIME/[.,]/}
        "$@" >/dev/null
        t1=${EPOCHREALTIME/[.,]/}
        if ((i >= 3)); then
            total=$((total + t1 - t0))
        fi
    done
    awk -v us="$total" -v n="$runs" 'BEGIN { printf "%.1f", us / n / 1000 }'
}

echo "== Vreme (topli kes, $runs merenja; opterecenje: $(cut -d' ' -f1-3 /proc/loadavg))"
if command -v hyperfine >/dev/null; then
    hyperfine -N --warmup 3 --runs "$runs" --output=pipe --export-csv "$work/times.csv" \
        "wc -l ${lst[*]}" "$cli --lists $lists index" >"$work/hyperfine.txt" 2>&1
    # columns: command,mean,stddev,median,user,system,min,max (seconds)
    wc_ms=$(awk -F, 'NR == 2 { printf "%.1f", $2 * 1000 }' "$work/times.csv")
    index_ms=$(awk -F, 'NR == 3 { printf "%.1f", $2 * 1000 }' "$work/times.csv")
    awk -F, 'NR > 1 { printf "  %-20s srednje %.1f ms +- %.1f, najbrze %.1f ms, user %.1f ms, sys %.1f ms\n",
                      NR == 2 ? "wc -l:" : "zvukomat-cli index:", $2 * 1000, $3 * 1000, $7 * 1000,
                      $5 * 1000, $6 * 1000 }' "$work/times.csv"
    # On a busy machine the processor time (user + sys) is steadier than the wall time.
    awk -F, 'NR == 2 { w = $5 + $6; wm = $7 } NR == 3 { z = $5 + $6; zm = $7 }
             END { printf "  najbrze merenje: odnos %.2f\n", zm / wm;
                   printf "  procesorsko vreme (user + sys): wc -l %.1f ms, zvukomat-cli index %.1f ms, odnos %.2f\n",
                   w * 1000, z * 1000, z / w }' "$work/times.csv"
else
    wc_ms=$(mean_ms wc -l "${lst[@]}")
    index_ms=$(mean_ms "$cli" --lists "$lists" index)
    echo "  wc -l:               srednje $wc_ms ms"
    echo "  zvukomat-cli index:  srednje $index_ms ms"
fi
ratio=$(awk -v a="$index_ms" -v b="$wc_ms" 'BEGIN { printf "%.2f", a / b }')
echo "  odnos srednjih vremena: $ratio (cilj: najvise 2)"

/usr/bin/time -v "$cli" --lists "$lists" index 2>"$work/time.txt" >/dev/null
peak_kb=$(sed -n 's/.*Maximum resident set size (kbytes): *//p' "$work/time.txt")
echo "== Najveca zauzeta memorija zvukomat-cli index: $peak_kb KB = $((peak_kb / 1024)) MB (cilj: manje od 64 MB)"

if awk -v r="$ratio" -v kb="$peak_kb" 'BEGIN { exit !(r <= 2 && kb < 64 * 1024) }'; then
    echo "== Ciljevi ispunjeni"
else
    echo "== Ciljevi NISU ispunjeni"
    exit 1
fi
