#!/usr/bin/env bash
# Builds everything optimised and runs the tests, on every core or CMAKE_BUILD_PARALLEL_LEVEL jobs.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

configure build -DCMAKE_BUILD_TYPE=Release
build build
run_tests build
