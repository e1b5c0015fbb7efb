#!/usr/bin/env bash
# Installs what is missing, builds, and starts Trell Basic with an optional project file.
set -euo pipefail
cd "$(dirname "$0")"
. ./scripts_common.sh
install_missing
configure_and_build build
exec ./build/trellbasic "$@"
