#!/usr/bin/env bash
# Installs the Debian packages the project needs. Quick when they are all there.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config
  libhpdf-dev libpng-dev libdeflate-dev libcairo2-dev libpango1.0-dev libfontconfig-dev
  fonts-nanum librsvg2-bin
  libgtest-dev libpoppler-cpp-dev poppler-utils poppler-data qpdf ghostscript
  locales time
  qt6-base-dev qt6-pdf-dev libqt6pdfwidgets6 qt6-qpa-plugins libx11-dev libxtst-dev xvfb xauth
  clang libclang-rt-14-dev llvm-14
  adwaita-icon-theme
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests check that numbers ignore a locale whose decimal separator is a comma.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  "${sudo[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
