#!/usr/bin/env bash
# Writes the service-rule documents (files/rules/) with service_rules.cpp. The output is committed
# and embedded in the server; run this again only to change the documents.
# Usage: server/data/generate_service_rules.sh BUILD_DIR   (a configured build tree)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:?usage: $0 BUILD_DIR}"
cmake --build "$build" --target kestrelmed-service-rules -j1
tool="$(find "$build" -type f -name kestrelmed-service-rules -perm -u+x | head -n 1)"
QT_QPA_PLATFORM=offscreen "$tool" "$here/files/rules"
