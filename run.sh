#!/usr/bin/env bash
# Installs what is missing, builds, and starts Trell Basic with an optional project file.
set -euo pipefail
# A project named relative to where the command was given stays found after the cd below.
args=()
for a in "$@"; do
  if [ -e "$a" ]; then args+=("$(realpath "$a")"); else args+=("$a"); fi
done
cd "$(dirname "$0")"
. ./scripts_common.sh
install_missing
configure_and_build build
exec ./build/trellbasic "${args[@]+"${args[@]}"}"
