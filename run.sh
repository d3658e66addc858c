#!/usr/bin/env bash
# Builds the plug-in and runs the example. Given arguments, runs tolk-host with those instead. The build
# takes every core, or CMAKE_BUILD_PARALLEL_LEVEL jobs.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

configure build -DCMAKE_BUILD_TYPE=Release
build build tolk-host
(($# == 0)) || exec "$root/build/tolk-host" "$@"

cd "$root"
echo "== The edit: examples/edit.xml"
cat examples/edit.xml
printf '\n== The native edit that it became, and the reply\n'
build/tolk-host --show-native examples/edit.xml 2>&1
printf '\n== Read back with the state of examples/counters.xml, and the IPv6 and layer-2 sets of\n'
printf '== examples/other-families.xml: examples/read.xml\n'
build/tolk-host --native examples/counters.xml --native examples/other-families.xml examples/edit.xml \
  examples/read.xml | sed '1,/^]]>]]>$/d'
