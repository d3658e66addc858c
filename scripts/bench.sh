#!/usr/bin/env bash
# Times the plug-in's roots. Arguments go to Google Benchmark.
set -euo pipefail
source "$(dirname "$0")/common.sh"

install_missing libbenchmark-dev
configure build -DCMAKE_BUILD_TYPE=Release -DOCACL_BENCH=ON
build build ocacl-bench
"$root/build/ocacl-bench" "$@"
