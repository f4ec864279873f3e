# Shared by scripts/demo, scripts/test and scripts/bench: installs the Debian
# packages the build needs (skipped cheaply when present) and builds.
set -euo pipefail

RR_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
RR_PACKAGES=(cmake ninja-build g++ git
  firebird-dev firebird3.0-server-core firebird3.0-utils
  libfmt-dev libcli11-dev nlohmann-json3-dev libicu-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  time)

rr_install_deps() {
  local missing=()
  for p in "${RR_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}" >&2
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
  fi
}

# Parallel jobs for builds and tests; RR_JOBS=4 keeps a shared machine usable.
RR_JOBS="${RR_JOBS:-$(nproc)}"

# rr_build <build-dir> [cmake args...]
# Configures the folder when it has no build yet, then builds the targets in
# RR_TARGETS (default: everything).
rr_build() {
  local dir="$1"; shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$RR_ROOT" -B "$dir" -G Ninja "$@" >&2
  fi
  local targets=()
  for t in ${RR_TARGETS:-}; do targets+=(--target "$t"); done
  cmake --build "$dir" -j "$RR_JOBS" "${targets[@]}" >&2
}

# Firebird's embedded engine keeps its lock files here; a writable folder lets
# non-root users run it too.
export FIREBIRD_LOCK="${FIREBIRD_LOCK:-$RR_ROOT/build/fblock}"
mkdir -p "$FIREBIRD_LOCK"
