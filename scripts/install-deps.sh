#!/usr/bin/env bash
# Installs every Debian 12 package KORVANE builds, runs and tests with.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends \
  build-essential cmake ninja-build pkg-config \
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev \
  qt6-webengine-dev libqt6opengl6-dev \
  qml6-module-qtquick libqt6webenginecore6-bin \
  libgl-dev libglx-dev libvulkan-dev \
  libjpeg62-turbo-dev libgif-dev libxrandr-dev libx11-dev \
  libgtest-dev libgmock-dev libbenchmark-dev \
  gnome-cards-data fonts-liberation2 fonts-dejavu-core \
  fonts-dejavu-extra \
  xvfb xauth openbox x11-utils xdotool \
  wmctrl \
  pulseaudio pulseaudio-utils \
  qt6-qpa-plugins qt6-translations-l10n \
  libpulse-dev libvorbis-dev sound-theme-freedesktop
