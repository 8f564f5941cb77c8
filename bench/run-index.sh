#!/usr/bin/env bash
# Measures the targets on a generated catalogue (1,000,000 songs in 20 list files, seed 7), all
# commands run in turn with bench_interleave (one run of each per round, so that the machine's slow
# and fast stretches fall on all of them alike; medians are compared), output to /dev/null:
#   - `zvukomat-cli index` against `wc -l` on the same files (target: at most 1.6x);
#   - with a baseline tool given, the baseline against this build on `index`,
#     `index --order recency,name`, `find-songs ljubav` and `order` of a 5,000-song selection
#     (target: this build no slower);
#   - peak memory of `zvukomat-cli index` (target: under 64 MB).
#
#   bench/run-index.sh [BUILD_FOLDER [BASELINE_CLI]]        (default: build, no baseline)
# ZV_BENCH_SONGS, ZV_BENCH_FILES, ZV_BENCH_SEED and ZV_BENCH_RUNS change the catalogue and the
# number of rounds; ZV_BENCH_LISTS names a catalogue folder made already.
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

build=${1:-$ZV_ROOT/build}
baseline=${2:-}
songs=${ZV_BENCH_SONGS:-1000000}
files=${ZV_BENCH_FILES:-20}
seed=${ZV_BENCH_SEED:-7}
runs=${ZV_BENCH_RUNS:-30}

zv_ensure_packages "${ZV_PACKAGES[@]}" time
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$ZV_ROOT" -B "$build" -G Ninja >/dev/null
fi
cmake --build "$build" --target zvukomat-cli zv-make-lists bench_interleave >/dev/null

work=$(mktemp -d /tmp/zv-bench-index.XXXXXX)
trap 'rm -rf "$work"' EXIT
lists=${ZV_BENCH_LISTS:-$work/liste}
[ -d "$lists" ] || "$build/tools/zv-make-lists" --seed "$seed" --songs "$songs" --files "$files" "$lists"
cli="$build/zvukomat-cli"
lst=("$lists"/*.lst)

# A selection of 5,000 songs, every 200th song line of the lists.
{
    printf '\tIme\r\n\tUlica\r\n\tMesto\r\n\tTelefon\r\n\tmail@example.com\t1\r\n\t1\r\n'
    awk 'FNR > 2 && /;/ && n++ % 200 == 0 && taken++ < 5000 {
        code = substr($0, 1, 10); sub(/ +$/, "", code)
        key = $0; sub(/\r$/, "", key); sub(/.*;/, "", key)
        printf "%s\t%s\r\n", code, key }' "${lst[@]}"
} >"$work/izbor.izb"

build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
echo "== Katalog: $(cat "${lst[@]}" | wc -c) bajtova u ${#lst[@]} lista; build ${build_type:-RelWithDebInfo}; $(nproc) jezgra"
echo "== Stavki indeksa: $("$cli" --lists "$lists" index | wc -l)"

commands=(wc -l "${lst[@]}" ";;" "$cli" --lists "$lists" index)
steps=("index" "index --order recency,name" "find-songs ljubav" "order izbor.izb")
step_args() {
    case $1 in
    "order izbor.izb") echo "order $work/izbor.izb" ;;
    *) echo "$1" ;;
    esac
}
if [ -n "$baseline" ]; then
    for step in "${steps[@]}"; do
        # shellcheck disable=SC2046 # the words of the step are separate arguments
        commands+=(";;" "$baseline" --lists "$lists" $(step_args "$step") ";;" "$cli" --lists "$lists" $(step_args "$step"))
    done
fi
echo "== Vreme, izlaz u /dev/null ($runs krugova; opterecenje: $(cut -d' ' -f1-3 /proc/loadavg))"
"$build/bench/bench_interleave" --null "$runs" "${commands[@]}" | tee "$work/times.txt"
median() { awk -v line="$1" 'NR == line { print $2 }' "$work/times.txt"; }
quotient() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
ratio=$(quotient "$(median 2)" "$(median 1)")
echo "  index prema wc -l: $ratio (cilj: najvise 1.6)"
slower=0
if [ -n "$baseline" ]; then
    line=3
    for step in "${steps[@]}"; do
        r=$(quotient "$(median $((line + 1)))" "$(median "$line")")
        echo "  $step, ovaj build prema osnovnom: $r (cilj: najvise 1)"
        awk -v r="$r" 'BEGIN { exit !(r > 1) }' && slower=1
        line=$((line + 2))
    done
fi

/usr/bin/time -v "$cli" --lists "$lists" index 2>"$work/time.txt" >/dev/null
peak_kb=$(sed -n 's/.*Maximum resident set size (kbytes): *//p' "$work/time.txt")
echo "== Najveca zauzeta memorija zvukomat-cli index: $peak_kb KB = $((peak_kb / 1024)) MB (cilj: manje od 64 MB)"

if awk -v r="$ratio" -v kb="$peak_kb" -v s="$slower" 'BEGIN { exit !(r <= 1.6 && kb < 64 * 1024 && s == 0) }'; then
    echo "== Ciljevi ispunjeni"
else
    echo "== Ciljevi NISU ispunjeni"
    exit 1
fi
