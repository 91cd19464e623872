#!/usr/bin/env bash
# Puts the files that belong in the all-users folder there (the built-in
# settings files and the master shape library), without replacing any that
# are already installed.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -n "${QLM_COMMON_DATA_DIR:-}" ]; then
  common="$QLM_COMMON_DATA_DIR"
else
  first="${XDG_DATA_DIRS:-}"
  first="${first%%:*}"
  common="${first:-/usr/local/share}/QuillmerePro"
fi
mkdir -p "$common"
for f in src/shell/settings/settings_files_builtin/*.bcfg build/shape.lib; do
  [ -f "$f" ] || continue
  [ -e "$common/$(basename "$f")" ] || cp "$f" "$common/"
done
