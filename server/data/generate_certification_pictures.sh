#!/usr/bin/env bash
# Writes the certification pictures (files/certification/) with the drawing tool
# demo_pictures.cpp. The output is committed and embedded in the server; run this again only to
# change the pictures.
# Usage: server/data/generate_certification_pictures.sh BUILD_DIR   (a configured build tree)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:?usage: $0 BUILD_DIR}"
cmake --build "$build" --target kestrelmed-demo-pictures -j1
tool="$(find "$build" -type f -name kestrelmed-demo-pictures -perm -u+x | head -n 1)"
QT_QPA_PLATFORM=offscreen "$tool" "$here/files/certification"
