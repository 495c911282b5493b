#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends \
  g++ cmake ninja-build pkg-config clang-format \
  qt6-base-dev qt6-charts-dev qt6-qpa-plugins libqt6opengl6-dev libgl-dev libxkbcommon-dev \
  libsqlcipher-dev sqlcipher \
  libcurl4-openssl-dev libpcre2-dev libsimpleini-dev \
  libgtest-dev libgmock-dev libcpp-httplib-dev libfreexl-dev libbenchmark-dev \
  fonts-wqy-zenhei
