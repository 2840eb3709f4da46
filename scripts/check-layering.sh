#!/usr/bin/env bash
# Fails when game code (behaviours, content) or the vehicle package includes engine internals or
# backend libraries.
set -eu
src=${1:-$(dirname "$0")/../src}
bad=$(grep -rnE '#include *[<"](engine/|btBullet|bullet/|SDL|GL/|epoxy|imgui|AL/|sqlite3)' \
      "$src/front" "$src/play" "$src/effects" "$src/environment" "$src/content" "$src/vehicle" 2>/dev/null || true)
if [ -n "$bad" ]; then
  echo "game code and the vehicle package must include only platform/ headers:"
  echo "$bad"
  exit 1
fi
echo "layering ok"
