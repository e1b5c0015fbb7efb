# Shared by run.sh and test.sh: install what is missing, then configure and build.
# The fonts are the pinned sets the layout tests run under (tests/gui/fonts/).
PACKAGES="cmake ninja-build g++ qt6-base-dev qt6-serialport-dev libgl-dev libgtest-dev libbenchmark-dev gputils gpsim poppler-utils libcups2-dev cups-daemon socat xdg-utils shared-mime-info fonts-dejavu-core fonts-noto-mono fonts-urw-base35"

install_missing() {
  local missing=()
  for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
}

# Settings given here are applied on every call, so that test.sh's strict
# build holds in a folder that was first configured without them.
configure_and_build() {
  local dir=$1; shift
  if [ ! -f "$dir/build.ninja" ] || [ $# -gt 0 ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  fi
  cmake --build "$dir" --parallel "$(nproc)"
}
