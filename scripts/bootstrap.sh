#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, run and test Quorvant!, or with "fuzz" those
# of the fuzzing build (clang and its sanitizer and libFuzzer runtimes, no Qt).
# Does nothing when every package is already present.
set -euo pipefail

if [[ "${1:-}" == fuzz ]]; then
    packages=(
        cmake ninja-build make
        clang-14 libclang-rt-14-dev
        libsqlite3-dev nlohmann-json3-dev
        ccache
    )
else
    packages=(
        cmake ninja-build g++ make pkg-config
        qt6-base-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev libqt6sql6-sqlite
        libsqlite3-dev nlohmann-json3-dev
        libgtest-dev libgmock-dev libbenchmark-dev
        xvfb xauth fonts-liberation2 poppler-utils
        ccache clang-format
        x11-utils desktop-file-utils
    )
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if [[ ${#missing[@]} -eq 0 ]]; then
    exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
fi
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
