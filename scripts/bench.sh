#!/usr/bin/env bash
# Times the plug-in's roots, and a whole get with counters. Arguments go to Google Benchmark.
set -euo pipefail
source "$(dirname "$0")/common.sh"

install_missing libbenchmark-dev
configure build -DCMAKE_BUILD_TYPE=Release -DOCACL_BENCH=ON
build build ocacl-bench
"$root/build/ocacl-bench" "$@"
