#!/usr/bin/env bash
# usage: fuzz.sh [SECONDS]    Fuzzes in a job for each core, or CMAKE_BUILD_PARALLEL_LEVEL jobs. New inputs
# and findings go to build-sanitize/.
set -euo pipefail
source "$(dirname "$0")/common.sh"

configure_sanitized
build build-sanitize ocacl-fuzz
cd "$root/build-sanitize"
mkdir -p corpus
# The forking mode passes over seeds that crash, so they are run by themselves first.
quietly ./ocacl-fuzz "$root"/fuzz/corpus/* "$root"/examples/*
./ocacl-fuzz -fork="$jobs" -ignore_timeouts=0 -ignore_ooms=0 -timeout=20 -max_total_time="${1:-60}" \
  -max_len=8192 -dict="$root/fuzz/tags.dict" corpus "$root/fuzz/corpus" "$root/examples"
