# Sourced by scripts/play, scripts/test and scripts/fuzz: installs the Debian packages the build
# needs (a warm machine where every package is present skips apt entirely), and removes what a
# finished benchmark or fuzz target left in /tmp.

IRONVALE_PACKAGES=(
  cmake ninja-build g++ clang libclang-rt-14-dev clang-format
  libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev libgif-dev xfonts-base
  libsdl2-dev libdw-dev pkg-config liblua5.4-dev
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
)

ironvale_install_packages() {
  local missing=()
  for package in "${IRONVALE_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${IRONVALE_PACKAGES[@]}"
}

# Benchmarks and fuzz targets write their scratch files and folders in /tmp, named
# "ironvale-<what>-<pid>" with or without an ending; nothing removes them when the process ends
# (libFuzzer stops a run by exiting), and each CI run would leave half a gigabyte behind.
ironvale_remove_scratch() {
  local pid=$1
  rm -rf /tmp/ironvale-*-"$pid" /tmp/ironvale-*-"$pid".* /tmp/ironvale-*-"$pid"-*
}
