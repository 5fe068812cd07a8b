#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing Kadro need, and unpacks the sources of
# the image libraries that the Windows builds cross-compile. Run it as root or as a user who may
# use sudo.
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
    exec sudo "$0" "$@"
fi

export DEBIAN_FRONTEND=noninteractive

apt-get update -q
apt-get install -y -q --no-install-recommends \
    build-essential cmake ninja-build ccache pkg-config \
    juce-modules-source juce-modules-source-data fst-dev \
    libgtest-dev libbenchmark-dev \
    xvfb xauth fonts-dejavu-core \
    lsp-plugins-vst

# --- 32-bit VST3 binary (i386) -----------------------------------------------------------------
# Multiarch compiler, the :i386 variants of the libraries JUCE links, and the X libraries JUCE loads
# at run time when the 32-bit editor opens (test host). Each :i386 package must match its x86_64
# twin's version, so apt may upgrade a few x86_64 libraries along with them.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
    apt-get update -q
fi
apt-get install -y -q --no-install-recommends \
    g++-multilib \
    libfreetype-dev:i386 libpng-dev:i386 libjpeg-dev:i386 zlib1g-dev:i386 libasound2-dev:i386 \
    libx11-6:i386 libxext6:i386 libxcursor1:i386 libxinerama1:i386 libxrender1:i386 libxrandr2:i386
# --- end of the 32-bit block --------------------------------------------------------------------

# --- Windows deliverables ------------------------------------------------------------------------
# mingw-w64 cross compilers of the posix thread model (cmake/toolchain-mingw.cmake says why), zlib
# for them, wine to run the Windows test host (wine32 for the 32-bit one), and dpkg-dev to unpack
# source packages.
apt-get install -y -q --no-install-recommends \
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix libz-mingw-w64-dev \
    wine wine64 wine32:i386 \
    dpkg-dev

# libpng and libjpeg-turbo have no MinGW packages: the Windows builds compile Debian's own sources
# (cmake/WindowsBuild.cmake). They are fetched through a private list of source entries made from
# the system's Debian entries, so the system's apt configuration stays as it is.
windows_sources=/usr/local/src/kadro-windows
apt_dir="$(mktemp -d)"
trap 'rm -rf "$apt_dir"' EXIT
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts"

if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$apt_dir/parts/debian-src.sources"
fi
if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list > "$apt_dir/parts/debian-src.list"
fi

private_apt=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/parts"
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
apt-get -q "${private_apt[@]}" update

# Newest version first; a mirror may list a security update whose files it does not serve, so an
# older version of the release is the fallback.
fetch_source() {
    local package="$1" version
    for version in $(apt-cache "${private_apt[@]}" madison "$package" | awk -F'|' '/Sources/ { gsub (/ /, "", $2); print $2 }' | sort -rV); do
        if apt-get -q "${private_apt[@]}" source --only-source "$package=$version"; then
            return 0
        fi
    done
    echo "cannot fetch the sources of $package" >&2
    return 1
}

unpack_dir="$(mktemp -d)"
trap 'rm -rf "$apt_dir" "$unpack_dir"' EXIT
(
    cd "$unpack_dir"
    fetch_source libpng1.6
    fetch_source libjpeg-turbo
)
rm -rf "$windows_sources"
mkdir -p "$windows_sources"
mv "$unpack_dir"/libpng1.6-*/ "$windows_sources/libpng1.6"
mv "$unpack_dir"/libjpeg-turbo-*/ "$windows_sources/libjpeg-turbo"
chmod -R a+rX "$windows_sources"
# --- end of the Windows block --------------------------------------------------------------------
