#!/usr/bin/env bash
# Checks the sources with clang-format and clang-tidy.
set -euo pipefail
source "$(dirname "$0")/common.sh"

install_missing clang libclang-rt-dev clang-format clang-tidy libbenchmark-dev
configure build-lint -DCMAKE_CXX_COMPILER=clang++ -DOCACL_BENCH=ON -DOCACL_FUZZ=ON
cd "$root"
folders=(platform mapping host tests bench fuzz)
find "${folders[@]}" \( -name '*.cpp' -o -name '*.h' -o -name '*.inc' \) -print0 |
  xargs -0 clang-format --dry-run --Werror
find "${folders[@]}" -name '*.cpp' -print0 | quietly xargs -0 -n 1 -P "$jobs" clang-tidy -p build-lint --quiet
echo "clang-format and clang-tidy have no objections"
