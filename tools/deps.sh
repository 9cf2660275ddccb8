# Sourced by install.sh and test.sh: installs Debian packages that are missing.
# Usage: ensure_packages PACKAGE...

have_package() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

ensure_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    have_package "$pkg" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if ! command -v apt-get >/dev/null 2>&1; then
    echo "Missing packages and no apt-get to install them: ${missing[*]}" >&2
    return 1
  fi
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "Missing packages ${missing[*]}: run as root or install sudo" >&2
      return 1
    fi
    sudo=(sudo)
  fi
  echo "Installing ${missing[*]} ..."
  "${sudo[@]}" apt-get update -q >/dev/null
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends \
    "${missing[@]}" >/dev/null
}

# What building the userscript needs.
BUILD_PACKAGES=(g++ cmake make pkg-config libicu-dev)

# What the tests need on top.
# ninja builds the sanitizer and fuzz trees; clang with its runtime builds the fuzzers; GNU time
# gives the benchmark its peak memory; clang-format checks the style; gumbo is the benchmark's
# comparison parser (the userscript does not use it); node runs the page runner's tests.
TEST_PACKAGES=(libgtest-dev nlohmann-json3-dev python3 ninja-build clang libclang-rt-14-dev time
  clang-format git libgumbo-dev nodejs)
