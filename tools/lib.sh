# Shared by ./qorin and the scripts in tools/: paths, the program list, errors, installing Debian
# packages, the host build, bench script expansion and a private X server.
# Source it; it defines root, build, programs, die, ensure_packages, host_build, expand_script
# and start_xvfb.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QORIN_BUILD_DIR:-$root/build}"
# The programs, as cmake/Qorin.cmake lists them for every build.
programs=($(sed -n 's/^set(QORIN_PROGRAMS \(.*\))$/\1/p' "$root/cmake/Qorin.cmake"))
# Debian packages of the host build and of its tests.
packagesBuild=(build-essential cmake pkg-config libsdl2-dev libstb-dev fonts-liberation2)
packagesTest=(libgtest-dev xvfb xdotool imagemagick x11-apps)

die() { echo "qorin: $*" >&2; exit 2; }

program_known() {
  local p
  for p in "${programs[@]}"; do [ "$p" = "$1" ] && return 0; done
  return 1
}

# Installs the named Debian packages that are missing (as root), or prints the apt-get line.
ensure_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "qorin: installing ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq >&2
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
  else
    echo "qorin: missing packages; install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
}

# Warnings are errors on CI only.
werror() { [ -n "${CI:-}" ] && echo ON || echo OFF; }

# Configures the host build in $build if it is not yet (with the cmake options in $hostOptions
# too, if set), and builds the named targets (all without any); the output goes to stderr.
host_build() {
  if [ ! -f "$build/CMakeCache.txt" ]; then
    # shellcheck disable=SC2086
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQORIN_WERROR="$(werror)" ${hostOptions:-} >&2
  fi
  local targets=()
  [ $# -eq 0 ] || targets=(--target "$@")
  cmake --build "$build" -j"$(nproc)" "${targets[@]}" >&2
}

# Prints a script of presses (bench/PROGRAM.script, tools/golden/*.script) for a W x H screen:
# its $W, $H and $BAR (the control bar's offset, which moves left on screens under 850 wide, by
# at most 190) and the arithmetic on them are filled in.
expand_script() {
  local source="$1" W="${2%x*}" H="${2#*x}" BAR=0
  [ "$W" -lt 850 ] && BAR=$(( W - 850 < -190 ? -190 : W - 850 ))
  eval "cat <<QORIN_EOF
$(cat "$source")
QORIN_EOF"
}

# Starts Xvfb with one screen of SIZE (WxHxDEPTH) on a display it finds free, logging to LOG;
# sets DISPLAY and xvfbPid once the server answers. Own session, so a test run's process group
# does not hold it.
start_xvfb() {
  local screen="$1" log="$2"
  local displayFile="$log.display"
  rm -f "$displayFile"
  setsid Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$displayFile" </dev/null >"$log" 2>&1 &
  xvfbPid=$!
  local _
  for _ in $(seq 200); do [ -s "$displayFile" ] && break; sleep 0.05; done
  [ -s "$displayFile" ] || { echo "Xvfb did not start: $(cat "$log")" >&2; return 1; }
  export DISPLAY=":$(cat "$displayFile")"
}
