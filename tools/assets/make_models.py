"""Makes every model of the game: assets/models/*.glb. Run from the repository's root:

    tools/assets/make-assets.sh [MODEL ...]

which runs Blender headless on this file. The models are built from simple solids in the game's frame
(x right, y up, z forward, metres); see shapes.py."""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import shapes  # noqa: E402
from shapes import FIT, Node, material  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "models")


def write(name, build):
    shapes.reset()
    build()
    shapes.export(os.path.join(OUT, name + ".glb"))
    print("model", name)


# ---------------------------------------------------------------- materials shared by the truck
def truck_materials():
    return {
        "paint": material("TruckPaint", (0.80, 0.44, 0.11), "Metal", roughness=0.4, texture="model_paint"),
        "bed": material("TruckBed", (0.70, 0.68, 0.66), roughness=0.8, texture="model_chassis", tiling=1.5),
        "wood": material("TruckBedWood", (0.50, 0.36, 0.22), roughness=0.9, texture="model_wood", tiling=0.5),
        "glass": material("TruckGlass", (0.35, 0.45, 0.50), "Glass", roughness=0.1, alpha=0.6),
        "interior": material("TruckInterior", (0.08, 0.08, 0.09), roughness=0.9),
        "black": material("TruckTrim", (0.50, 0.50, 0.52), roughness=0.7, texture="model_chassis", tiling=1.5),
        "chrome": material("TruckChrome", (0.75, 0.76, 0.78), "Metal", roughness=0.2),
        "head": material("TruckHeadlight", (1.0, 0.95, 0.80), "Glow"),
        "tail": material("TruckTailLight", (0.45, 0.04, 0.03), "Glow"),
        "amber": material("TruckMarker", (1.0, 0.55, 0.10), "Glow"),
        "flap": material("TruckMudFlap", (0.06, 0.06, 0.06), "Rubber", roughness=0.9),
        "grille": material("TruckGrille", (0.75, 0.76, 0.78), "Metal", roughness=0.3, texture="model_grille",
                           tiling=1.5),
    }


def truck():
    m = truck_materials()
    body = Node("Body")
    glass = Node("Glass")
    # Cab: a painted lower half, a dark cabin with glass over it, pillars and a roof.
    body.box(m["paint"], (2.3, 0.95, 2.4), (0, 1.625, 1.65))
    body.box(m["interior"], (2.16, 0.66, 2.1), (0, 2.43, 1.62))
    body.box(m["paint"], (2.28, 0.1, 2.3), (0, 2.80, 1.62))
    for x in (-1.09, 1.09):
        for z in (0.55, 1.65, 2.64):
            body.box(m["paint"], (0.1, 0.66, 0.1), (x, 2.43, z))
    glass.box(m["glass"], (1.96, 0.58, 0.03), (0, 2.43, 2.69))
    glass.box(m["glass"], (1.96, 0.5, 0.03), (0, 2.45, 0.56))
    for x in (-1.095, 1.095):
        for z in (1.1, 2.15):
            glass.box(m["glass"], (0.03, 0.56, 0.95), (x, 2.43, z))
    # Doors' seams and handles, steps below them.
    for x in (-1.155, 1.155):
        body.box(m["black"], (0.02, 0.9, 0.03), (x, 1.63, 0.9))
        body.box(m["chrome"], (0.04, 0.05, 0.2), (x, 1.95, 1.1))
        body.box(m["black"], (0.35, 0.06, 0.5), (x * 0.95, 1.0, 1.2))
    # Roof markers.
    for x in (-0.6, 0.0, 0.6):
        body.box(m["amber"], (0.18, 0.06, 0.08), (x, 2.88, 2.7))
    # Hood, grille, headlights, bumper.
    body.box(m["paint"], (2.1, 0.8, 0.55), (0, 1.5, 3.12))
    body.box(m["grille"], (1.3, 0.6, 0.04), (0, 1.5, 3.41))
    for i in range(5):
        body.box(m["black"], (1.18, 0.06, 0.02), (0, 1.29 + i * 0.105, 3.44))
    for x in (-0.86, 0.86):
        body.box(m["chrome"], (0.34, 0.26, 0.04), (x, 1.56, 3.41))
        body.box(m["head"], (0.28, 0.2, 0.03), (x, 1.56, 3.44))
        body.box(m["amber"], (0.12, 0.08, 0.03), (x, 1.32, 3.44))
    body.box(m["black"], (2.44, 0.26, 0.26), (0, 1.0, 3.5))
    # Front fenders over the wheels.
    for x in (-1.0, 1.0):
        body.box(m["paint"], (0.52, 0.08, 1.25), (x, 1.12, 2.2))
    # Mirrors on arms.
    for x in (-1.0, 1.0):
        body.box(m["black"], (0.32, 0.04, 0.04), (x * 1.3, 2.2, 2.5))
        body.box(m["black"], (0.07, 0.34, 0.2), (x * 1.48, 2.3, 2.5))
        glass.box(m["glass"], (0.02, 0.28, 0.15), (x * 1.48, 2.3, 2.39))
    # Exhaust stack behind the cab, with a cap.
    body.cylinder(m["chrome"], 0.07, 1.9, (1.08, 2.1, 0.33), segments=10)
    body.cylinder(m["black"], 0.085, 0.08, (1.08, 3.06, 0.33), segments=10)
    # Fuel tank and chassis rails.
    body.cylinder(m["chrome"], 0.24, 0.9, (-0.92, 0.95, 1.05), euler=(90, 0, 0), segments=12)
    for x in (-0.6, 0.6):
        body.box(m["bed"], (0.15, 0.3, 6.6), (x, 1.0, -0.15))
    # Flatbed: planks on a frame, side rails on posts, a headboard with a guard.
    body.box(m["bed"], (2.4, 0.1, 3.8), (0, 1.19, -1.6))
    for i in range(8):
        x = -1.05 + i * 0.3
        body.box(m["wood"], (0.28, 0.03, 3.76), (x, 1.285, -1.6))
    for x in (-1.17, 1.17):
        for z in (-3.45, -2.55, -1.6, -0.65, 0.2):
            body.box(m["black"], (0.06, 0.5, 0.06), (x, 1.55, z))
        body.box(m["paint"], (0.06, 0.07, 3.8), (x, 1.78, -1.6))
        body.box(m["paint"], (0.05, 0.05, 3.8), (x, 1.55, -1.6))
    body.box(m["paint"], (2.4, 0.9, 0.1), (0, 1.75, 0.35))
    for x in (-0.9, -0.45, 0.0, 0.45, 0.9):
        body.box(m["black"], (0.05, 0.6, 0.04), (x, 2.45, 0.36))
    body.box(m["black"], (2.3, 0.05, 0.05), (0, 2.75, 0.36))
    # The headboard's back, as the chase camera sees it: pressed ribs, corner posts, a capping
    # rail with clearance lights at its ends.
    for y in (1.5, 1.78, 2.06):
        body.box(m["paint"], (2.12, 0.08, 0.05), (0, y, 0.28))
    for x in (-1.16, 1.16):
        body.box(m["black"], (0.08, 0.92, 0.14), (x, 1.75, 0.35))
        body.box(m["amber"], (0.07, 0.05, 0.04), (x, 2.26, 0.28))
    body.box(m["black"], (2.44, 0.06, 0.16), (0, 2.22, 0.35))
    # The cab's rear window in a rubber seal, split as a slider, with the cab's back panel round it.
    for y in (2.19, 2.71):
        body.box(m["black"], (2.02, 0.04, 0.03), (0, y, 0.535))
    for x in (-1.0, 0.0, 1.0):
        body.box(m["black"], (0.04, 0.56, 0.03), (x, 2.45, 0.535))
    # Rear: bumper, tail lights, mud flaps.
    body.box(m["black"], (2.4, 0.2, 0.2), (0, 0.98, -3.55))
    for x in (-0.98, 0.98):
        body.box(m["black"], (0.34, 0.22, 0.04), (x, 1.12, -3.66))
        body.box(m["tail"], (0.28, 0.16, 0.03), (x, 1.12, -3.69))
        body.box(m["flap"], (0.46, 0.55, 0.03), (x, 0.62, -2.7))
        body.box(m["flap"], (0.46, 0.45, 0.03), (x, 0.72, 1.55))
    # Rear wheel arches.
    for x in (-1.0, 1.0):
        body.box(m["bed"], (0.5, 0.06, 1.2), (x, 1.1, -2.0))
    body.build()
    glass.build()


def wheel():
    tyre_mat = material("TruckTyre", (0.16, 0.16, 0.16), "Rubber", roughness=0.9, texture="model_tyre_tread",
                        tiling=2.5)
    wall_mat = material("TruckTyreWall", (0.18, 0.18, 0.18), "Rubber", roughness=0.9, texture="model_tyre_wall")
    rim_mat = material("TruckRim", (0.60, 0.60, 0.63), "Metal", roughness=0.3, texture="model_rim")
    hub_mat = material("TruckHub", (0.2, 0.2, 0.22), "Metal", roughness=0.5)
    tyre = Node("Tyre")
    # The carcass, then chevron tread blocks in two rows: the tyre spins about x.
    tyre.cylinder(tyre_mat, 0.42, 0.38, euler=(0, 0, 90), segments=24, cap_mat=wall_mat)
    blocks = 18
    for i in range(blocks):
        angle = 360.0 * i / blocks
        for side, lean in ((-1, 25), (1, -25)):
            a = math.radians(angle + (side * 360.0 / blocks / 4))
            y, z = math.cos(a) * 0.435, math.sin(a) * 0.435
            tyre.box(tyre_mat, (0.17, 0.06, 0.1), (side * 0.095, y, z), euler=(-(angle + side * 5), lean, 0))
    tyre.build()
    rim = Node("Rim")
    # The rim's face is at +x: the truck's right wheels show it; the left ones are turned round.
    rim.cylinder(rim_mat, 0.3, 0.36, (0.01, 0, 0), euler=(0, 0, 90), segments=16, cap_mat=rim_mat)
    rim.cylinder(hub_mat, 0.11, 0.1, (0.21, 0, 0), euler=(0, 0, 90), segments=8)
    for i in range(6):
        a = math.radians(60 * i)
        rim.cylinder(rim_mat, 0.025, 0.06, (0.23, math.cos(a) * 0.17, math.sin(a) * 0.17), euler=(0, 0, 90),
                     segments=6, smooth=False)
    rim.build()


# ----------------------------------------------------------------------------- loads (unit size)
def crate():
    plank = material("CrateWood", (0.66, 0.48, 0.27), roughness=0.9, texture="model_wood")
    frame = material("CrateFrame", (0.45, 0.31, 0.16), roughness=0.9, texture="model_wood", tiling=2.0)
    n = Node("Crate")
    n.box(plank, (0.96, 0.96, 0.96))
    t = 0.1
    for a in (-1, 1):
        for b in (-1, 1):
            n.box(frame, (1.0, t, t), (0, a * (0.5 - t / 2), b * (0.5 - t / 2)))
            n.box(frame, (t, 1.0, t), (a * (0.5 - t / 2), 0, b * (0.5 - t / 2)))
            n.box(frame, (t, t, 1.0), (a * (0.5 - t / 2), b * (0.5 - t / 2), 0))
    for z in (-0.485, 0.485):
        n.box(frame, (1.1, 0.08, 0.02), (0, 0, z), euler=(0, 0, 45))
    for x in (-0.485, 0.485):
        n.box(frame, (0.02, 0.08, 1.1), (x, 0, 0), euler=(45, 0, 0))
    n.build()


def cardboard_box():
    card = material("Cardboard", (1.0, 1.0, 1.0), roughness=0.95, texture="model_cardboard", tiling=FIT)
    tape = material("PackingTape", (0.60, 0.40, 0.18), roughness=0.5, texture="model_tape")
    seam = material("CardboardSeam", (0.50, 0.35, 0.18), roughness=0.95)
    n = Node("Box")
    n.box(card, (1.0, 1.0, 1.0))
    n.box(tape, (0.2, 1.004, 1.004))
    n.box(seam, (1.004, 0.02, 1.004), (0, 0.0, 0))
    n.build()


def barrel():
    steel = material("BarrelSteel", (0.17, 0.34, 0.65), "Metal", roughness=0.45, texture="model_barrel",
                     tiling=0.35)
    rib = material("BarrelRib", (0.13, 0.26, 0.50), "Metal", roughness=0.4, texture="model_barrel", tiling=0.7)
    n = Node("Barrel")
    n.cylinder(steel, 0.49, 1.0, segments=20)
    for y in (-0.47, -0.17, 0.17, 0.47):
        n.cylinder(rib, 0.5, 0.05, (0, y, 0), segments=20)
    n.cylinder(rib, 0.07, 0.02, (0.25, 0.505, 0.0), segments=8)
    n.build()


def plank():
    wood = material("PlankWood", (0.74, 0.55, 0.34), roughness=0.9, texture="model_wood")
    end = material("PlankEnd", (0.86, 0.70, 0.48), roughness=0.9, texture="model_wood", tiling=2.0)
    n = Node("Plank")
    n.box(wood, (1.0, 1.0, 0.98))
    for z in (-0.495, 0.495):
        n.box(end, (0.96, 0.96, 0.01), (0, 0, z))
    n.box(material("PlankGrain", (0.58, 0.40, 0.23), roughness=0.9, texture="model_wood"), (0.3, 1.004, 0.9), (0.2, 0, 0))
    n.build()


def table():
    top = material("TableTop", (0.74, 0.58, 0.37), roughness=0.7, texture="model_wood")
    legs = material("TableLegs", (0.48, 0.34, 0.19), roughness=0.8, texture="model_wood", tiling=2.0)
    n = Node("Table")
    n.box(top, (1.0, 0.1, 1.0), (0, 0.45, 0))
    n.box(legs, (0.9, 0.12, 0.9), (0, 0.34, 0))
    for x in (-0.44, 0.44):
        for z in (-0.42, 0.42):
            n.box(legs, (0.09, 0.92, 0.09), (x, -0.04, z))
    n.build()


def container():
    steel = material("ContainerSteel", (0.78, 0.26, 0.12), "Metal", roughness=0.6, texture="model_container")
    rib = material("ContainerRib", (0.65, 0.21, 0.10), "Metal", roughness=0.6, texture="model_container")
    dark = material("ContainerFrame", (0.20, 0.18, 0.17), "Metal", roughness=0.6)
    n = Node("Container")
    n.box(steel, (0.97, 0.96, 0.97))
    for i in range(12):
        z = -0.44 + i * 0.08
        for x in (-0.49, 0.49):
            n.box(rib, (0.02, 0.9, 0.03), (x, 0, z))
    for a in (-1, 1):
        for b in (-1, 1):
            n.box(dark, (0.05, 1.0, 0.05), (a * 0.475, 0, b * 0.475))
            n.box(dark, (1.0, 0.04, 0.05), (0, a * 0.48, b * 0.475))
            n.box(dark, (0.05, 0.04, 1.0), (a * 0.475, b * 0.48, 0))
    for x in (-0.25, -0.08, 0.08, 0.25):
        n.box(dark, (0.03, 0.9, 0.02), (x, 0, -0.495))
    n.build()


# ---------------------------------------------------------------------------------------- props
BARK = ((0.33, 0.23, 0.15), "Bark")


def bark():
    return material("Bark", (0.40, 0.28, 0.18), roughness=0.95, texture="model_bark")


def conifer():
    needles = material("Needles", (0.14, 0.32, 0.16), roughness=0.9, texture="model_leaves", tiling=0.6)
    dark = material("NeedlesDark", (0.10, 0.24, 0.12), roughness=0.9, texture="model_leaves", tiling=0.6)
    n = Node("Conifer")
    n.cylinder(bark(), 0.28, 3.0, (0, 1.5, 0), segments=8, top=0.18)
    for i, (y, r, h) in enumerate(((2.3, 2.3, 2.8), (3.9, 1.9, 2.6), (5.5, 1.45, 2.4), (7.3, 0.95, 2.2))):
        n.cylinder(dark if i % 2 else needles, r, h, (0, y + h / 2, 0), segments=10, top=0.05)
    n.build()


def broadleaf():
    leaves = material("Leaves", (0.27, 0.46, 0.18), roughness=0.9, texture="model_leaves", tiling=0.5)
    light = material("LeavesLight", (0.35, 0.54, 0.22), roughness=0.9, texture="model_leaves", tiling=0.5)
    n = Node("BroadleafTree")
    n.cylinder(bark(), 0.3, 4.2, (0, 2.1, 0), segments=8, top=0.18)
    n.cylinder(bark(), 0.12, 1.6, (0.5, 3.6, 0.1), euler=(0, 0, -40), segments=6)
    n.sphere(leaves, 1.9, (0, 5.0, 0), size=(1.0, 0.85, 1.0), subdivisions=3)
    n.sphere(light, 1.3, (1.1, 4.6, 0.5), subdivisions=2)
    n.sphere(light, 1.2, (-1.0, 4.8, -0.6), subdivisions=2)
    n.sphere(leaves, 1.1, (0.2, 6.2, -0.3), subdivisions=2)
    n.build()


def bush():
    leaves = material("BushLeaves", (0.27, 0.42, 0.18), roughness=0.9, texture="model_leaves")
    light = material("LeavesLight", (0.35, 0.54, 0.22), roughness=0.9, texture="model_leaves", tiling=0.5)
    n = Node("Bush")
    n.sphere(leaves, 0.6, (0, 0.45, 0), size=(1.2, 0.85, 1.1), subdivisions=2)
    n.sphere(light, 0.42, (0.42, 0.35, 0.2), subdivisions=2)
    n.sphere(leaves, 0.4, (-0.4, 0.32, -0.25), subdivisions=2)
    n.build()


def grass_tuft():
    grass = material("Grass", (0.40, 0.56, 0.22), roughness=0.9, texture="model_blade")
    dry = material("GrassDry", (0.60, 0.58, 0.30), roughness=0.9, texture="model_blade")
    rng = random.Random(7)
    n = Node("GrassTuft")
    # Nine blades from a clump, leaning out from it, one in three dry.
    for i in range(9):
        a = i * 2.4
        r = 0.03 + 0.07 * rng.random()
        height = 0.26 + 0.1 * rng.random()
        reach = 0.05 + 0.1 * rng.random()
        n.blade(dry if i % 3 == 0 else grass, (math.cos(a) * r, -0.02, math.sin(a) * r), height,
                0.045 + 0.02 * rng.random(), (math.cos(a) * reach, math.sin(a) * reach))
    n.build()


def rock():
    stone = material("Rock", (0.38, 0.36, 0.33), roughness=0.9, texture="model_rock")
    n = Node("Rock")
    n.stone(stone, (0, 0.28, 0), (0.9, 0.6, 0.8), 3, 2, breaks=[((1.0, 0.45, 0.3), 0.6)])
    n.build()


def boulder():
    stone = material("Boulder", (0.36, 0.35, 0.32), roughness=0.9, texture="model_rock", tiling=0.5)
    moss = material("Moss", (0.27, 0.36, 0.16), roughness=0.95, texture="model_leaves")
    n = Node("Boulder")
    # Split on two sides low down, where a frost crack would take it; the moss grows on its crown.
    n.stone(stone, (0, 1.0, 0), (3.2, 2.2, 2.7), 11, 2, breaks=[((0.9, 0.1, -0.5), 0.72), ((-0.7, -0.1, 0.8), 0.75)])
    n.stone(moss, (0.1, 1.55, 0.1), (2.2, 1.1, 1.9), 12, 2)
    n.build()


def log():
    end = material("LogEnd", (0.76, 0.61, 0.40), roughness=0.9, texture="model_log_end")
    n = Node("Log")
    n.cylinder(bark(), 0.3, 3.96, (0, 0.3, 0), euler=(0, 0, 90), segments=12)
    for x in (-1.985, 1.985):
        n.cylinder(end, 0.26, 0.03, (x, 0.3, 0), euler=(0, 0, 90), segments=12, cap_mat=end)
    n.cylinder(bark(), 0.07, 0.3, (0.6, 0.55, 0.1), euler=(20, 0, 0), segments=5)
    n.build()


def fence():
    wood = material("FenceWood", (0.55, 0.41, 0.26), roughness=0.95, texture="model_wood", tiling=2.0)
    post = material("FencePost", (0.42, 0.31, 0.20), roughness=0.95, texture="model_wood", tiling=2.0)
    n = Node("Fence")
    for x in (-1.93, 0.0, 1.93):
        n.box(post, (0.14, 1.2, 0.14), (x, 0.6, 0))
    for y in (0.45, 0.9):
        n.box(wood, (4.0, 0.14, 0.05), (0, y, 0.05))
    n.build()


def striped_barrier():
    stripes = material("BarrierStripes", (1.0, 1.0, 1.0), roughness=0.5, texture="model_stripes", tiling=1.4)
    frame = material("BarrierFrame", (0.22, 0.22, 0.24), "Metal", roughness=0.5)
    foot = material("BarrierFoot", (0.08, 0.08, 0.08), "Rubber", roughness=0.8)
    n = Node("StripedBarrier")
    # One solid board a little thinner than the collider, on two trestles standing on rubber feet:
    # it reads as a wall across the track, not as a frame.
    n.box(stripes, (2.5, 0.62, 0.08), (0, 0.66, 0))
    n.box(frame, (2.5, 0.05, 0.1), (0, 0.995, 0))
    n.box(frame, (2.5, 0.05, 0.1), (0, 0.325, 0))
    for x in (-1.0, 1.0):
        n.box(frame, (0.1, 0.96, 0.1), (x, 0.5, 0.0))
        n.box(foot, (0.24, 0.1, 0.38), (x, 0.05, 0.0))
    n.build()


def cone():
    orange = material("ConeOrange", (0.97, 0.44, 0.09), roughness=0.5, texture="model_plastic", tiling=1.5)
    white = material("ConeWhite", (0.97, 0.97, 0.97), roughness=0.5, texture="model_plastic", tiling=1.5)
    base = material("ConeBase", (0.08, 0.08, 0.08), "Rubber", roughness=0.8)
    n = Node("Cone")
    n.box(base, (0.4, 0.05, 0.4), (0, 0.025, 0))
    n.cylinder(orange, 0.16, 0.63, (0, 0.365, 0), segments=12, top=0.03)
    n.cylinder(white, 0.118, 0.1, (0, 0.38, 0), segments=12, top=0.095)
    n.build()


def sign_post():
    return material("SignPost", (0.50, 0.50, 0.52), "Metal", roughness=0.5, texture="model_galvanised", tiling=2.0)


def sign():
    post = sign_post()
    board = material("SignBoard", (0.93, 0.78, 0.22), roughness=0.6, texture="model_sign_board", tiling=FIT)
    edge = material("SignEdge", (0.10, 0.10, 0.10), roughness=0.6)
    n = Node("Sign")
    n.box(post, (0.08, 1.7, 0.05), (0, 0.85, 0.02))
    n.box(edge, (1.0, 0.62, 0.04), (0, 1.89, 0))
    n.box(board, (0.92, 0.54, 0.02), (0, 1.89, -0.025))
    n.box(edge, (0.5, 0.08, 0.01), (0, 1.95, -0.04))
    n.box(edge, (0.35, 0.08, 0.01), (-0.07, 1.8, -0.04))
    n.build()


def arrow_sign():
    post = sign_post()
    board = material("ArrowBoard", (0.97, 0.87, 0.17), roughness=0.6, texture="model_sign_board", tiling=FIT)
    chevron = material("ArrowChevron", (0.08, 0.08, 0.08), roughness=0.6)
    n = Node("ArrowSign")
    for x in (-0.45, 0.45):
        n.box(post, (0.07, 0.8, 0.04), (x, 0.4, 0.02))
    n.box(board, (1.2, 0.6, 0.04), (0, 1.1, 0))
    for x in (-0.3, 0.1):
        # A chevron pointing along +x, on the board's face (-z).
        n.prism(chevron, [(0, 0.25), (0.22, 0.0), (0, -0.25), (-0.1, -0.25), (0.12, 0.0), (-0.1, 0.25)], 0.01,
                (x, 1.1, -0.025))
    n.build()


def ramp(name, deck_name, deck_color, surface, slat_name, slat_color, texture, tiling):
    deck = material(deck_name, deck_color, surface, roughness=0.7 if surface == "Metal" else 0.9, texture=texture,
                    tiling=tiling)
    slat = material(slat_name, slat_color, surface, roughness=0.6 if surface == "Metal" else 0.9, texture=texture,
                    tiling=tiling)
    # Stretched by the game to its usual size (content/props.cpp): its pictures keep their size there.
    n = Node(name, stretched_to=(4.0, 1.5, 8.0))
    # A wedge a metre each way, rising along +z; the game scales it to the ramp's size.
    n.prism(deck, [(0.5, 0.0), (-0.5, 0.0), (-0.5, 0.985)], 0.98, (0, 0, 0), euler=(0, 90, 0))
    slats = 9
    for i in range(slats):
        t = (i + 0.5) / slats
        z = -0.5 + t
        n.box(slat, (0.98, 0.012, 0.9 / slats * 1.41), (0, t - 0.008, z), euler=(-45, 0, 0))
    for x in (-0.495, 0.495):
        n.prism(slat, [(0.5, 0.0), (-0.5, 0.0), (-0.5, 1.0)], 0.01, (x, 0, 0), euler=(0, 90, 0))
    n.build()


def plank_ramp():
    ramp("PlankRamp", "RampTimber", (0.46, 0.34, 0.22), "Standard", "RampPlank", (0.64, 0.48, 0.31), "model_wood", 0.5)


def steel_ramp():
    ramp("SteelRamp", "RampSteel", (0.52, 0.53, 0.55), "Metal", "RampTread", (0.64, 0.65, 0.68), "model_tread_plate",
         1.0)


def bridge():
    deck = material("BridgeDeck", (0.55, 0.42, 0.27), roughness=0.9, texture="model_wood")
    beam = material("BridgeBeam", (0.35, 0.26, 0.17), roughness=0.9, texture="model_wood")
    n = Node("Bridge")
    # A metre each way; the game scales it to the span.
    n.box(beam, (0.9, 0.6, 1.0), (0, 0.3, 0))
    planks = 24
    for i in range(planks):
        z = -0.5 + (i + 0.5) / planks
        n.box(deck, (1.0, 0.4, 0.9 / planks), (0, 0.8, z))
    for x in (-0.47, 0.47):
        n.box(beam, (0.06, 0.2, 1.0), (x, 0.99, 0))
    for z in (-0.45, 0.0, 0.45):
        n.box(beam, (1.0, 0.9, 0.04), (0, -0.3, z))
    n.build()


def goal_flag():
    pole = material("FlagPole", (0.88, 0.88, 0.89), "Metal", roughness=0.3, texture="model_galvanised", tiling=2.0)
    cloth = material("FlagCloth", (1.0, 1.0, 1.0), roughness=0.7, texture="model_flag", tiling=FIT)
    n = Node("GoalFlag")
    n.cylinder(material("FlagBase", (0.2, 0.2, 0.2), roughness=0.7), 0.12, 0.08, (0, 0.04, 0), segments=10)
    n.cylinder(pole, 0.035, 3.0, (0, 1.5, 0), segments=8)
    # One cloth, its squares in the picture: fifteen boxes' triangles less.
    n.box(cloth, (0.7, 0.45, 0.02), (0.4, 2.725, 0))
    n.build()


def water_bank():
    mud = material("BankMud", (0.28, 0.22, 0.15), "Mud", roughness=0.3)
    reed = material("Reeds", (0.46, 0.52, 0.25), roughness=0.9, texture="model_blade")
    stone = material("BankStone", (0.30, 0.28, 0.25), roughness=0.6, texture="model_rock")
    rng = random.Random(5)
    n = Node("WaterBank")
    # A low ridge of mud with sloping sides, so the bank runs into the ground and the water
    # rather than standing on them as a slab.
    n.prism(mud, [(-0.6, 0.0), (0.6, 0.0), (0.3, 0.1), (-0.3, 0.1)], 6.0, (0, 0, 0), euler=(0, 90, 0))
    # Reeds in clumps along it, leaning out from each clump's middle.
    for _ in range(7):
        cx, cz = -2.6 + 5.2 * rng.random(), -0.35 + 0.7 * rng.random()
        for k in range(4):
            a = rng.uniform(0, 2 * math.pi)
            reach = 0.04 + 0.08 * rng.random()
            n.blade(reed, (cx + 0.04 * math.cos(a), 0.0, cz + 0.04 * math.sin(a)), 0.36 + 0.14 * rng.random(),
                    0.05, (math.cos(a) * reach, math.sin(a) * reach), thickness=0.015)
    for i in range(5):
        n.stone(stone, (-2.5 + i * 1.25, 0.1, 0.3 * rng.uniform(-1, 1)), (0.4, 0.24, 0.36), 20 + i, 0)
    n.build()


MODELS = {
    "truck": truck, "wheel": wheel,
    "crate": crate, "box": cardboard_box, "barrel": barrel, "plank": plank, "table": table,
    "container": container,
    "conifer": conifer, "broadleaf_tree": broadleaf, "bush": bush, "grass_tuft": grass_tuft, "rock": rock,
    "boulder": boulder, "log": log, "fence": fence, "striped_barrier": striped_barrier, "cone": cone,
    "sign": sign, "arrow_sign": arrow_sign, "plank_ramp": plank_ramp, "steel_ramp": steel_ramp,
    "bridge": bridge, "goal_flag": goal_flag, "water_bank": water_bank,
}

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    wanted = (sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []) or list(MODELS)
    for model in wanted:
        write(model, MODELS[model])
