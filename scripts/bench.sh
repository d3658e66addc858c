#!/usr/bin/env bash
# Times the plug-in's roots, and a whole get with counters. Arguments go to Google Benchmark.
set -euo pipefail
source "$(dirname "$0")/common.sh"

install_missing libbenchmark-dev
configure build -DCMAKE_BUILD_TYPE=Release -DOCACL_BENCH=ON
build build ocacl-bench
times=$(mktemp)
trap 'rm -f "$times"' EXIT
"$root/build/ocacl-bench" "$@" | tee "$times"

# A request for ten times the interfaces takes about ten times as long, by the median of its runs: a
# linear cost stays well within twenty times on a shared machine, where one that grows with the square
# takes a hundred.
awk '$1 ~ /^(detach|remove_from_unfiltered)\/(1000|10000)\/.*_median$/ {
       split($1, name, "/"); time[name[1] "/" name[2]] = $2 }
     END { for (row in time) {
             split(row, name, "/")
             if (name[2] != 1000 || !((name[1] "/10000") in time)) continue
             small = time[row]; large = time[name[1] "/10000"]
             if (large > 20 * small) {
               printf "%s: %s ms for 10,000 interfaces, more than twenty times %s ms for 1,000\n", name[1], large, small
               failed = 1 } }
           exit failed }' "$times"
