#!/usr/bin/env bash
# Installs what is needed, builds, installs and starts Quillmere Pro.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh

# /usr/local holds the machine's own software apart from the packaged /usr,
# and its share/QuillmerePro is the program's default all-users folder.
prefix=/usr/local
cmake --install build --prefix "$prefix"

# The program takes the first folder of XDG_DATA_DIRS as its all-users folder;
# where the session names another one first, it is pointed at the installed
# files.
if [ -z "${QLM_COMMON_DATA_DIR:-}" ]; then
  first="${XDG_DATA_DIRS:-}"
  first="${first%%:*}"
  if [ -n "$first" ] && [ "${first%/}" != "$prefix/share" ]; then
    export QLM_COMMON_DATA_DIR="$prefix/share/QuillmerePro"
  fi
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting on a virtual X server (xvfb-run)." >&2
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$prefix/bin/QLMPro"
fi
exec "$prefix/bin/QLMPro"
