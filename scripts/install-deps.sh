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
