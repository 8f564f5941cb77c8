# Shared by the scripts: installs what is missing and builds into build/.
# shellcheck shell=bash

ZV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Debian packages the build, the tests and the program need (qt6-translations-l10n: Qt's own
# dialogs in the user's language; desktop-file-utils, appstream, shared-mime-info, man-db and file:
# the checks of what is installed).
ZV_PACKAGES=(cmake ninja-build g++ libgtest-dev libgmock-dev qt6-base-dev qt6-svg-dev qt6-qpa-plugins qt6-translations-l10n xvfb xauth fonts-dejavu-core
    desktop-file-utils appstream shared-mime-info man-db file)

# What scripts/test --windows needs besides: the MinGW-w64 cross compiler (the POSIX thread model,
# for std::thread) and Wine to run what it builds.
ZV_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine64 wine)

zv_missing_packages() {
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || echo "$p"
    done
}

# Installs the given packages that are not installed yet (nothing happens when all are there).
zv_ensure_packages() {
    local missing
    mapfile -t missing < <(zv_missing_packages "$@")
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Instaliram: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures (once) and builds the given build folder with extra CMake options.
zv_build() {
    local dir=$1
    shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$ZV_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
    fi
    cmake --build "$dir" --parallel
}
