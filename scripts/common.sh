# Sourced by the other scripts: installing what is missing, and building.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# How many jobs build, test, lint and fuzz at once: every core, or CMAKE_BUILD_PARALLEL_LEVEL, which
# cmake --build honours too.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
if [[ ! $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "CMAKE_BUILD_PARALLEL_LEVEL is '$jobs', and must be a number of jobs" >&2
  exit 2
fi

install_missing() {
  local package missing=() as_root=()
  for package; do
    [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  ((EUID == 0)) || as_root=(sudo)
  echo "Installing ${missing[*]}" >&2
  quietly "${as_root[@]}" apt-get update
  quietly "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# Shows a command's output only when it fails.
quietly() {
  local output
  output=$("$@" 2>&1) || {
    echo "$output" >&2
    return 1
  }
}

# usage: configure FOLDER [CMAKE_OPTION...]
configure() {
  install_missing g++ cmake ninja-build libxml2-dev libgtest-dev libgmock-dev
  [[ -d $root/$1 ]] || echo "Building in $1/" >&2
  quietly env CMAKE_GENERATOR=Ninja cmake -S "$root" -B "$root/$1" "${@:2}"
}

# usage: build FOLDER [TARGET]
build() {
  quietly cmake --build "$root/$1" --parallel "$jobs" --target "${2:-all}"
}

run_tests() {
  ctest --test-dir "$root/$1" --parallel "$jobs" --output-on-failure --no-tests=error
}

configure_sanitized() {
  install_missing clang libclang-rt-dev llvm
  configure build-sanitize -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 \
    -DOCACL_SANITIZE=ON -DOCACL_FUZZ=ON
}
