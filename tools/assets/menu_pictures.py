"""Crops the game's own screenshots of its thirty levels (tools/menu_pictures.sh) into the menus'
picture atlases: assets/textures/ui_modes.png (three 320x180 cells, level 1 of cargo, parking and
stunt) and ui_courses.png (ten 128x72 cells a row; rows cargo, parking, stunt).

    /usr/bin/python3 tools/assets/menu_pictures.py SHOTS_DIR OUT_DIR

Needs PIL (Debian's python3-pil)."""

import sys
from pathlib import Path

from PIL import Image

MODES = ("cargo", "parking", "stunt")
# The course ahead of the truck at 1280x720, clear of the HUD's corners, the cargo bar, the
# controls and the ads at the bottom: 16:9, the truck at its bottom middle.
CROP = (364, 88, 916, 398)
MODE_CELL = (320, 180)
COURSE_CELL = (128, 72)


def view(shots: Path, mode: str, level: int) -> Image.Image:
    shot = Image.open(shots / f"{mode}-{level}.png").convert("RGB")
    if shot.size != (1280, 720):
        sys.exit(f"{mode}-{level}.png is {shot.size[0]}x{shot.size[1]}, not 1280x720")
    return shot.crop(CROP)


def main() -> None:
    shots, out = Path(sys.argv[1]), Path(sys.argv[2])
    modes = Image.new("RGB", (MODE_CELL[0] * len(MODES), MODE_CELL[1]))
    courses = Image.new("RGB", (COURSE_CELL[0] * 10, COURSE_CELL[1] * len(MODES)))
    for row, mode in enumerate(MODES):
        for level in range(1, 11):
            picture = view(shots, mode, level)
            if level == 1:
                modes.paste(picture.resize(MODE_CELL, Image.LANCZOS), (MODE_CELL[0] * row, 0))
            courses.paste(picture.resize(COURSE_CELL, Image.LANCZOS),
                          (COURSE_CELL[0] * (level - 1), COURSE_CELL[1] * row))
    out.mkdir(parents=True, exist_ok=True)
    modes.save(out / "ui_modes.png", optimize=True)
    courses.save(out / "ui_courses.png", optimize=True)
    print(out / "ui_modes.png")
    print(out / "ui_courses.png")


if __name__ == "__main__":
    main()
