"""Building blocks for the game's models, in the game's own frame: x right, y up, z forward,
metres. Each model is a handful of nodes; a node is one mesh built from simple solids with a
material per solid. Blender holds the meshes and writes the glTF binary; the conversion to its
frame (z up, -y forward) happens here, once."""

import json
import math
import random
import struct

import bmesh
import bpy
from mathutils import Matrix, Vector

# The game's frame to Blender's: x -> -x, y -> z, z -> -y (a mirror, so normals are put right
# after building). The glTF exporter then writes +y up and the game's loader mirrors x back.
TO_BLENDER = Matrix(((-1, 0, 0, 0), (0, 0, -1, 0), (0, 1, 0, 0), (0, 0, 0, 1)))
FROM_BLENDER = TO_BLENDER.inverted()

SURFACES = {"Standard", "Metal", "Rubber", "Glass", "Glow", "Water", "Mud", "Terrain"}
_materials = {}
# A textured material's picture (a PNG in assets/textures/, by name) and how many times it repeats
# a metre; "disc" pictures are fitted once across a cylinder's end instead, and FIT pictures once
# across each side of a box (a carton's print, a sign's face).
_textures = {}
FIT = "fit"


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    _materials.clear()
    _textures.clear()


def material(name, color, surface="Standard", roughness=0.8, alpha=1.0, texture=None, tiling=1.0):
    """A material the game looks up by name; `surface` picks its shading in the game; `texture`
    names its base colour picture (assets/textures/TEXTURE.png), multiplied by `color`, repeated
    `tiling` times a metre or, with FIT, fitted to each side of a box."""
    assert surface in SURFACES, surface
    if name in _materials:
        return _materials[name]
    if texture:
        _textures[name] = (texture, tiling)
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    bsdf = mat.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (color[0], color[1], color[2], alpha)
    bsdf.inputs["Roughness"].default_value = roughness
    bsdf.inputs["Metallic"].default_value = 1.0 if surface == "Metal" else 0.0
    if alpha < 1.0:
        bsdf.inputs["Alpha"].default_value = alpha
        mat.blend_method = "BLEND"
    mat["surface"] = surface
    _materials[name] = mat
    return mat


def placement(center=(0, 0, 0), size=(1, 1, 1), euler=(0, 0, 0)):
    """Game-frame matrix: scale, then rotate z, x, y (degrees, the game's order), then move."""
    rz = Matrix.Rotation(math.radians(euler[2]), 4, "Z")
    rx = Matrix.Rotation(math.radians(euler[0]), 4, "X")
    ry = Matrix.Rotation(math.radians(euler[1]), 4, "Y")
    scale = Matrix.Diagonal((size[0], size[1], size[2], 1.0))
    return Matrix.Translation(Vector(center)) @ ry @ rx @ rz @ scale


class Node:
    """One mesh in the making: solids added in the game's frame, each with its material."""

    def __init__(self, name, stretched_to=None):
        """`stretched_to`: the size the game stretches this model to from a metre each way (a ramp),
        so its pictures keep their size in metres there."""
        self.name = name
        self.bm = bmesh.new()
        self.materials = []
        self.smooth_faces = set()
        self.stretched_to = stretched_to
        self.sharp_edges = False  # split the normals only at the edges marked sharp

    def _slot(self, mat):
        if mat not in self.materials:
            self.materials.append(mat)
        return self.materials.index(mat)

    def _matrix(self, center, size, euler):
        # Blender's solids are made around its origin (a cone along its z, which is the game's y).
        return TO_BLENDER @ placement(center, size, euler) @ FROM_BLENDER

    def box(self, mat, size, center=(0, 0, 0), euler=(0, 0, 0)):
        """A box of full extents `size` around `center`."""
        self._mark()
        matrix = self._matrix(center, size, euler)
        made = bmesh.ops.create_cube(self.bm, size=1.0, matrix=matrix)
        self._finish(made, mat)
        self._map_box(mat, placement(center, size, euler), size, center)
        return made

    def cylinder(self, mat, radius, height, center=(0, 0, 0), euler=(0, 0, 0), segments=16, top=None, smooth=True,
                 cap_mat=None):
        """Along y before `euler` turns it; `top` is the radius at +y (a cone or a taper); `cap_mat`
        paints its two ends with a material of their own."""
        self._mark()
        matrix = self._matrix(center, (1, 1, 1), euler)
        made = bmesh.ops.create_cone(self.bm, cap_ends=True, cap_tris=False, segments=segments,
                                     radius1=radius, radius2=radius if top is None else top, depth=height,
                                     matrix=matrix)
        self._finish(made, mat, smooth)
        self._map_cylinder(mat, cap_mat or mat, matrix, radius, cap_mat is not None)
        return made

    def sphere(self, mat, radius, center=(0, 0, 0), size=(1, 1, 1), subdivisions=1, smooth=True, euler=(0, 0, 0)):
        """An icosphere of `radius`, stretched by `size`."""
        self._mark()
        matrix = self._matrix(center, size, euler)
        made = bmesh.ops.create_icosphere(self.bm, subdivisions=subdivisions, radius=radius, matrix=matrix)
        self._finish(made, mat, smooth)
        self._map_box(mat, placement(center, (1, 1, 1), euler), (1, 1, 1), center)
        return made

    def prism(self, mat, outline, depth, center=(0, 0, 0), euler=(0, 0, 0)):
        """A flat outline in the x-y plane (counter-clockwise), `depth` thick along z."""
        self._mark()
        m = TO_BLENDER @ placement(center, (1, 1, 1), euler)
        front = [self.bm.verts.new(m @ Vector((x, y, depth / 2))) for x, y in outline]
        back = [self.bm.verts.new(m @ Vector((x, y, -depth / 2))) for x, y in outline]
        n = len(outline)
        self.bm.faces.new(front)
        self.bm.faces.new(list(reversed(back)))
        for i in range(n):
            j = (i + 1) % n
            self.bm.faces.new((front[i], back[i], back[j], front[j]))
        made = self._finish({"verts": front + back}, mat)
        self._map_box(mat, placement(center, (1, 1, 1), euler), (1, 1, 1), center)
        return made

    def stone(self, mat, center, size, seed, subdivisions, breaks=()):
        """A stone of about `size` (full extents) round `center`: an icosphere with its corners
        pushed in and out about its middle, shaded smooth where it is round. Each of `breaks`, a
        direction in the game's frame and how far out along it (0 to 1 of the stone's reach that
        way), cuts a flat face off it, as where a stone split, with a sharp edge round it."""
        self._mark()
        middle = TO_BLENDER @ Vector(center)
        matrix = self._matrix(center, size, (0, 0, 0))
        made = bmesh.ops.create_icosphere(self.bm, subdivisions=subdivisions, radius=0.5, matrix=matrix)
        rng = random.Random(seed)
        for v in made["verts"]:
            v.co = middle + (v.co - middle) * (0.85 + 0.25 * rng.random())
        broken = []
        for direction, depth in breaks:
            normal = (TO_BLENDER.to_3x3() @ Vector(direction)).normalized()
            game_normal = Vector(direction).normalized()
            reach = math.sqrt(sum((size[i] * 0.5 * game_normal[i]) ** 2 for i in range(3)))
            geom = self._new_faces()
            # in a fixed order (a set's would follow memory addresses), so every run writes the same file
            solid_edges = list(dict.fromkeys(e for f in geom for e in f.edges))
            geom = solid_edges + list(dict.fromkeys(v for f in geom for v in f.verts)) + geom
            cut = bmesh.ops.bisect_plane(self.bm, geom=geom, dist=1e-5, plane_co=middle + normal * depth * reach,
                                         plane_no=normal, clear_outer=True)
            edges = [e for e in cut["geom_cut"] if isinstance(e, bmesh.types.BMEdge) and e.is_boundary]
            broken += bmesh.ops.contextual_create(self.bm, geom=edges)["faces"]
        self._finish(made, mat, smooth=True)
        for face in broken:
            if face.is_valid:
                face.smooth = False
                for edge in face.edges:
                    edge.smooth = False
        self.sharp_edges = True
        self._map_box(mat, placement(center, (1, 1, 1)), (1, 1, 1), center)
        return made

    def blade(self, mat, base, height, width, lean=(0, 0), thickness=0.01):
        """A blade of grass or a reed standing on `base`: a thin closed sliver, `width` across its
        foot and `thickness` through it, tapering to its tip `height` up, leant by `lean` (metres
        the tip moves in x and z). Its picture runs from its foot (v = 0) to its tip (v = 1) and
        across its face; four triangles."""
        self._mark()
        bx, by, bz = base
        direction = Vector((lean[0], height, lean[1])).normalized()
        side = Vector((0, 1, 0)).cross(direction)
        side = side.normalized() if side.length > 1e-6 else Vector((1, 0, 0))
        face = direction.cross(side).normalized()
        foot = Vector((bx, by, bz))
        game = [foot - side * width / 2, foot + side * width / 2, foot + face * thickness,
                Vector((bx + lean[0], by + height, bz + lean[1]))]
        verts = [self.bm.verts.new(TO_BLENDER.to_3x3() @ p) for p in game]
        left, right, back, tip = verts
        uv = {left: (0.0, 0.0), right: (1.0, 0.0), back: (0.5, 0.0), tip: (0.5, 1.0)}
        for corners in ((left, right, tip), (right, back, tip), (back, left, tip), (left, back, right)):
            self.bm.faces.new(corners)
        made = self._finish({"verts": verts}, mat)
        layer = self.bm.loops.layers.uv.verify()
        for f in self._new_faces():
            for loop in f.loops:
                loop[layer].uv = uv[loop.vert]
        return made

    # ------------------------------------------------------------------ texture coordinates
    def _new_faces(self):
        return [face for face in self.bm.faces if face not in self._before]

    def _map_box(self, mat, place, size, center):
        """Each face takes the picture from the solid's side it faces most (`place` puts the solid,
        in the game's frame): its two other axes, in metres, the longer along u (so wood's grain
        runs along a plank), offset by where the solid stands so neighbours do not repeat."""
        tiling = _textures.get(mat.name, (None, 1.0))[1]
        layer = self.bm.loops.layers.uv.verify()
        to_local = place.inverted() @ FROM_BLENDER
        normal_to_local = (TO_BLENDER @ place).to_3x3().transposed()
        for face in self._new_faces():
            n = normal_to_local @ face.normal
            axis = max(range(3), key=lambda i: abs(n[i]))
            a, b = [i for i in range(3) if i != axis]
            if tiling == FIT:
                self._fit_side(face, layer, to_local, axis)
                continue
            if abs(size[b]) > abs(size[a]):
                a, b = b, a
            for loop in face.loops:
                p = to_local @ loop.vert.co
                loop[layer].uv = ((p[a] * size[a] + center[a]) * tiling, (p[b] * size[b] + center[b]) * tiling)

    @staticmethod
    def _fit_side(face, layer, to_local, axis):
        """The picture once across the side: upright on an upright side (its top up: the glTF
        exporter turns Blender's v, which runs up, into the picture's rows from the top), along x
        and z on a top or bottom."""
        for loop in face.loops:
            p = to_local @ loop.vert.co
            across = p[0] if axis == 2 else p[2]
            loop[layer].uv = (p[0] + 0.5, p[2] + 0.5) if axis == 1 else (across + 0.5, p[1] + 0.5)

    def _map_cylinder(self, side_mat, cap_mat, matrix, radius, disc_caps):
        """The side wraps the picture round a whole number of times; the ends take it flat, or
        fitted once across the end (a tyre's wall, a rim, a log's rings)."""
        side_tiling = _textures.get(side_mat.name, (None, 1.0))[1]
        cap_tiling = _textures.get(cap_mat.name, (None, 1.0))[1]
        assert FIT not in (side_tiling, cap_tiling), "a picture is fitted to the sides of boxes only"
        repeats = max(1, round(2 * math.pi * radius * side_tiling))
        cap_slot = self._slot(cap_mat)
        layer = self.bm.loops.layers.uv.verify()
        to_local = matrix.inverted()
        for face in self._new_faces():
            points = [to_local @ loop.vert.co for loop in face.loops]
            normal = (matrix.to_3x3().transposed() @ face.normal).normalized()
            if abs(normal.z) > 0.7:  # an end (Blender's cone runs along its z)
                face.material_index = cap_slot
                face.smooth = False
                for loop, p in zip(face.loops, points):
                    loop[layer].uv = ((p.x / (2 * radius) + 0.5, p.y / (2 * radius) + 0.5) if disc_caps
                                      else (p.x * cap_tiling, p.y * cap_tiling))
                continue
            middle = math.atan2(sum(p.y for p in points), sum(p.x for p in points))
            for loop, p in zip(face.loops, points):
                angle = math.atan2(p.y, p.x)
                angle += 2 * math.pi * round((middle - angle) / (2 * math.pi))
                loop[layer].uv = (angle / (2 * math.pi) * repeats, p.z * side_tiling)

    def _mark(self):
        self._before = set(self.bm.faces)

    def _finish(self, made, mat, smooth=False):
        slot = self._slot(mat)
        for face in self.bm.faces:
            if face not in self._before:
                face.material_index = slot
                face.smooth = smooth
        return made

    def _map_stretched(self):
        """Each face takes the picture from the side of the stretched model it faces most, in the
        stretched model's metres, along the face's longer way (a plank's grain along the plank):
        a metre-sized ramp's planks are as long as on the course."""
        stretch = Vector(self.stretched_to)
        layer = self.bm.loops.layers.uv.verify()
        to_game = FROM_BLENDER.to_3x3()
        for face in self.bm.faces:
            tiling = _textures.get(self.materials[face.material_index].name, (None, None))[1]
            if tiling is None:
                continue
            n = to_game @ face.normal
            n = Vector((n[0] / stretch[0], n[1] / stretch[1], n[2] / stretch[2]))
            axis = max(range(3), key=lambda i: abs(n[i]))
            a, b = [i for i in range(3) if i != axis]
            points = [to_game @ loop.vert.co for loop in face.loops]

            def extent(i):
                return (max(p[i] for p in points) - min(p[i] for p in points)) * stretch[i]

            if extent(b) > extent(a):
                a, b = b, a
            for loop, p in zip(face.loops, points):
                loop[layer].uv = (p[a] * stretch[a] * tiling, p[b] * stretch[b] * tiling)

    def build(self, parent=None, location=(0, 0, 0)):
        bmesh.ops.recalc_face_normals(self.bm, faces=self.bm.faces)
        if self.stretched_to:
            self._map_stretched()
        mesh = bpy.data.meshes.new(self.name)
        self.bm.to_mesh(mesh)
        self.bm.free()
        if self.sharp_edges:
            mesh.use_auto_smooth = True
            mesh.auto_smooth_angle = math.pi
        for mat in self.materials:
            mesh.materials.append(mat)
        obj = bpy.data.objects.new(self.name, mesh)
        bpy.context.scene.collection.objects.link(obj)
        obj.location = TO_BLENDER.to_3x3() @ Vector(location)
        if parent is not None:
            obj.parent = parent
        return obj


def empty(name, parent=None, location=(0, 0, 0)):
    obj = bpy.data.objects.new(name, None)
    bpy.context.scene.collection.objects.link(obj)
    obj.location = TO_BLENDER.to_3x3() @ Vector(location)
    if parent is not None:
        obj.parent = parent
    return obj


def export(path):
    bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", export_extras=True, export_yup=True,
                              export_apply=True, export_texcoords=True, export_normals=True,
                              export_colors=False, export_cameras=False, export_lights=False,
                              export_animations=False, export_skins=False, export_morph=False)
    _attach_textures(path)


def _attach_textures(path):
    """Gives each textured material its base colour picture, as a PNG beside the models folder
    (../textures/NAME.png), so an artist can replace a picture without touching the models."""
    with open(path, "rb") as f:
        data = f.read()
    magic, version, _ = struct.unpack_from("<4sII", data, 0)
    assert magic == b"glTF" and version == 2
    json_length, json_type = struct.unpack_from("<I4s", data, 12)
    assert json_type == b"JSON"
    document = json.loads(data[20:20 + json_length])
    rest = data[20 + json_length:]
    pictures = sorted({texture for name, (texture, _) in _textures.items()
                       if any(m.get("name") == name for m in document.get("materials", []))})
    if not pictures:
        return
    document["samplers"] = [{"magFilter": 9729, "minFilter": 9985, "wrapS": 10497, "wrapT": 10497}]
    document["images"] = [{"uri": "../textures/%s.png" % picture} for picture in pictures]
    document["textures"] = [{"sampler": 0, "source": i} for i in range(len(pictures))]
    for m in document.get("materials", []):
        if m.get("name") in _textures:
            picture = _textures[m["name"]][0]
            m.setdefault("pbrMetallicRoughness", {})["baseColorTexture"] = {"index": pictures.index(picture)}
    text = json.dumps(document, separators=(",", ":")).encode()
    text += b" " * (-len(text) % 4)
    body = struct.pack("<I4s", len(text), b"JSON") + text + rest
    with open(path, "wb") as f:
        f.write(struct.pack("<4sII", b"glTF", 2, 12 + len(body)) + body)
