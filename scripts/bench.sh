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

# Detaching from ten times the interfaces takes at most ten times as long, where both were timed.
awk '$1 == "detach/1000/manual_time" { small = $2 } $1 == "detach/10000/manual_time" { large = $2 }
     END { if (small > 0 && large > 0 && large > 10 * small) {
             printf "detach: %s ms for 10,000 interfaces, more than ten times %s ms for 1,000\n", large, small
             exit 1 } }' "$times"
