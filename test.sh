#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then runs the engine tests
# once more under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
. ./scripts_common.sh
install_missing
# A warning stops the tests' build (run.sh does not ask for it: a newer compiler
# must not stop a user's build),
# so that a change shows its own warnings.
configure_and_build build -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 600)
configure_and_build build-asan -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DTRELL_SANITIZE=ON -DTRELL_GUI=OFF -DTRELL_BENCH=OFF
(cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
   ctest --output-on-failure --parallel "$(nproc)" --timeout 600)
