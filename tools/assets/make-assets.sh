#!/usr/bin/env bash
# Remakes the models' pictures (assets/textures/model_*.png, Python with numpy and PIL) and every
# model in assets/models/ with Blender, run headless (apt-get install blender python3-numpy
# python3-pil: the glTF exporter needs numpy). The files are committed, so neither the build nor
# CI needs Blender. Name models to remake only those: tools/assets/make-assets.sh truck wheel
set -euo pipefail
cd "$(dirname "$0")/../.."
/usr/bin/python3 tools/assets/model_textures.py
blender -b --factory-startup --python-exit-code 1 -P tools/assets/make_models.py -- "$@"
