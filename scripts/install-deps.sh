#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need (among them Qt's Chinese
# translation of its own texts, which the program loads), and makes the locales the tests run under.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends \
  g++ cmake ninja-build pkg-config clang-format \
  qt6-base-dev qt6-charts-dev qt6-qpa-plugins qt6-translations-l10n libqt6opengl6-dev libgl-dev libxkbcommon-dev \
  libsqlcipher-dev sqlcipher \
  libcurl4-openssl-dev libpcre2-dev libsimpleini-dev \
  libgtest-dev libgmock-dev libcpp-httplib-dev libfreexl-dev libbenchmark-dev \
  fonts-wqy-zenhei locales

# The suite runs under a comma-decimal and a Turkish locale too, in both UTF-8 and their 8-bit charsets,
# under a Pashto one whose decimal mark is two bytes, and Qt's dialogs under a Chinese one
# (scripts/test-locales: source, charset, the name locale -a lists). localedef builds each from the
# installed sources, offline; one that exists already is left as it is.
while read -r source charset listed; do
  if ! locale -a | grep -qx "$listed"; then
    $SUDO localedef -i "$source" -f "$charset" "$source.$charset"
  fi
done <"$(dirname "$0")/test-locales"
