#!/usr/bin/env bash
# Measures the index build on a generated catalogue (1,000,000 songs in 20 list files, seed 7):
#   - bench_index: the build alone, in MB/s;
#   - wall time of the whole `zvukomat-cli --lists DIR index` process against `wc -l DIR/*.lst`
#     on the same files, and of `index --order recency,name` against `index`, with bench_read (the
#     reading alone) beside them (warm cache; the four run in turn with bench_interleave; medians),
#     once with the output sent to /dev/null (the processes alone) and once read from a pipe by
#     another process (whose reading shares the processors with them);
#   - peak memory of `zvukomat-cli index`.
# Targets: the index process at most twice as long as wc -l, the two orderings together no longer
# than the index process, peak memory under 64 MB. The load average is printed with the figures:
# on a busy machine the wall times say little.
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

zv_ensure_packages "${ZV_PACKAGES[@]}" time
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$ZV_ROOT" -B "$build" -G Ninja >/dev/null
fi
cmake --build "$build" --target zvukomat-cli zv-make-lists bench_index bench_interleave bench_read >/dev/null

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

# The whole processes in turn, one run of each per round, so that the machine's slow and fast
# stretches fall on all of them alike; their medians are compared.
times() {
    "$build/bench/bench_interleave" "$@" "$runs" wc -l "${lst[@]}" ";;" "$cli" --lists "$lists" index \
        ";;" "$cli" --lists "$lists" index --order recency,name ";;" "$build/bench/bench_read" "${lst[@]}" |
        tee "$work/times.txt"
}
median() { awk -v line="$1" 'NR == line { print $2 }' "$work/times.txt"; }
quotient() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "== Vreme, izlaz u /dev/null (topli kes, $runs krugova; opterecenje: $(cut -d' ' -f1-3 /proc/loadavg))"
times --null
ratio=$(quotient "$(median 2)" "$(median 1)")
order_ratio=$(quotient "$(median 3)" "$(median 2)")
echo "  index prema wc -l: $ratio (cilj: najvise 2)"
echo "  index --order recency,name prema index: $order_ratio (cilj: najvise 2)"
echo "  samo citanje (bench_read) prema wc -l: $(quotient "$(median 4)" "$(median 1)")"
echo "== Vreme, izlaz kroz cev koju cita drugi proces ($runs krugova; opterecenje: $(cut -d' ' -f1-3 /proc/loadavg))"
times
echo "  index prema wc -l: $(quotient "$(median 2)" "$(median 1)")"
echo "  index --order recency,name prema index: $(quotient "$(median 3)" "$(median 2)")"

/usr/bin/time -v "$cli" --lists "$lists" index 2>"$work/time.txt" >/dev/null
peak_kb=$(sed -n 's/.*Maximum resident set size (kbytes): *//p' "$work/time.txt")
echo "== Najveca zauzeta memorija zvukomat-cli index: $peak_kb KB = $((peak_kb / 1024)) MB (cilj: manje od 64 MB)"

if awk -v r="$ratio" -v o="$order_ratio" -v kb="$peak_kb" 'BEGIN { exit !(r <= 2 && o <= 2 && kb < 64 * 1024) }'; then
    echo "== Ciljevi ispunjeni"
else
    echo "== Ciljevi NISU ispunjeni"
    exit 1
fi
