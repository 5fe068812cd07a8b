#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing Kadro need. Run as root.
set -euo pipefail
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
