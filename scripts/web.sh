#!/usr/bin/env bash
# web.sh [--port PORT] [--host ADDRESS] [--jobs N] [PORT]: builds the game for web browsers and
# serves it until stopped with Ctrl-C, on http://127.0.0.1:8080/ unless told otherwise: PORT
# (0 takes any free one), ADDRESS (0.0.0.0 for every network of this machine, such as the home's,
# so that a tablet there can open it; the addresses to open are printed), N build jobs at a time
# (default: every core). It says what each phase does, and makes sure it can serve where it is
# asked to before it builds anything.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
usage="usage: scripts/web.sh [--port PORT] [--host ADDRESS] [--jobs N] [PORT]"
port=8080
host=127.0.0.1
jobs="$(nproc)"
while [ $# -gt 0 ]; do
  case "$1" in
    --port|--host|--jobs|-j)
      if [ $# -lt 2 ]; then echo "web.sh: $1 wants a value" >&2; echo "$usage" >&2; exit 2; fi
      case "$1" in --port) port="$2" ;; --host) host="$2" ;; *) jobs="$2" ;; esac
      shift 2 ;;
    -h|--help) echo "$usage"; exit 0 ;;
    -*) echo "web.sh: unknown option $1" >&2; echo "$usage" >&2; exit 2 ;;
    *) port="$1"; shift ;;
  esac
done
if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -gt 65535 ]; then
  echo "web.sh: \"$port\" is not a port: give a number from 1 to 65535 (8080 if none)" >&2
  exit 2
fi
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "web.sh: \"$jobs\" is not a number of build jobs" >&2
  exit 2
fi

phase=0
step() {
  phase=$((phase + 1))
  echo
  echo "== $phase/4: $*"
}
check_address() {
  node "$root/scripts/web-serve.mjs" --check --host "$host" "$root/build-web/web" "$port" || {
    echo "web.sh: nothing was built; give another port (--port N) or address (--host ADDRESS)" >&2
    exit 1
  }
}

# Where node is there already, a port that is taken is said before anything is installed.
if command -v node >/dev/null; then
  step "Checking that the game can be served on $host port $port"
  check_address
  step "Installing the Debian packages the browser build needs (scripts/install-deps.sh web)"
  "$root/scripts/install-deps.sh" web
else
  step "Installing the Debian packages the browser build needs (scripts/install-deps.sh web)"
  "$root/scripts/install-deps.sh" web
  step "Checking that the game can be served on $host port $port"
  check_address
fi
step "Building the browser version into build-web with $jobs jobs (scripts/web-build.sh)"
"$root/scripts/web-build.sh" -j "$jobs" web_page
step "Serving build-web/web (scripts/web-serve.mjs)"
exec node "$root/scripts/web-serve.mjs" --host "$host" "$root/build-web/web" "$port"
