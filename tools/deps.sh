# Shared by play.sh and test.sh: makes sure the Debian packages the build needs are there.
# python3-fonttools: the art generators (tools/gen_art.py, run with /usr/bin/python3) need it for text outlines;
# python3-pil: tools/preview_art.py cuts the runner's screenshots into sheets.
# help2man writes the manual page; man-db, appstream and desktop-file-utils check the package files.
# xvfb, xdotool: tools/bench.sh runs the game in a window of its own X server and taps it.
# libunibreak-dev: the Unicode line-breaking rules for text labels (platform/ui/LineBreak).
# As root it installs what is missing; otherwise it prints the one apt-get line to run and stops.
KUZARO_PACKAGES="build-essential cmake ninja-build pkg-config python3 help2man man-db appstream desktop-file-utils \
libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev \
nlohmann-json3-dev libcurl4-openssl-dev libssl-dev libunibreak-dev \
libgtest-dev libgmock-dev libbenchmark-dev fonts-wqy-microhei python3-fonttools python3-pil xvfb xdotool"
# The fuzz targets (tools/fuzz.sh, and test.sh --sanitize): clang with libFuzzer's runtime.
KUZARO_FUZZ_PACKAGES="clang libclang-rt-14-dev"

# kuzaro_ensure_packages [MORE_PACKAGES...]: the build's packages and any given.
kuzaro_ensure_packages() {
  local missing=()
  for p in $KUZARO_PACKAGES "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq "${missing[@]}" >/dev/null || {
      echo "apt-get failed; install these packages and try again: ${missing[*]}" >&2
      return 1
    }
  else
    echo "Some packages are missing. Run this, then try again:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    return 1
  fi
}

kuzaro_jobs() {
  local n
  n=$(nproc 2>/dev/null || echo 2)
  echo "$n"
}
