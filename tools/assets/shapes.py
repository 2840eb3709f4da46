"""Building blocks for the game's models, in the game's own frame: x right, y up, z forward,
metres. Each model is a handful of nodes; a node is one mesh built from simple solids with a
material per solid. Blender holds the meshes and writes the glTF binary; the conversion to its
frame (z up, -y forward) happens here, once."""

import math

import bmesh
import bpy
from mathutils import Matrix, Vector

# The game's frame to Blender's: x -> -x, y -> z, z -> -y (a mirror, so normals are put right
# after building). The glTF exporter then writes +y up and the game's loader mirrors x back.
TO_BLENDER = Matrix(((-1, 0, 0, 0), (0, 0, -1, 0), (0, 1, 0, 0), (0, 0, 0, 1)))
FROM_BLENDER = TO_BLENDER.inverted()

SURFACES = {"Standard", "Metal", "Rubber", "Glass", "Glow", "Water", "Mud", "Terrain"}
_materials = {}


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    _materials.clear()


def material(name, color, surface="Standard", roughness=0.8, alpha=1.0):
    """A material the game looks up by name; `surface` picks its shading in the game."""
    assert surface in SURFACES, surface
    if name in _materials:
        return _materials[name]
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

    def __init__(self, name):
        self.name = name
        self.bm = bmesh.new()
        self.materials = []
        self.smooth_faces = set()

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
        made = bmesh.ops.create_cube(self.bm, size=1.0, matrix=self._matrix(center, size, euler))
        return self._finish(made, mat)

    def cylinder(self, mat, radius, height, center=(0, 0, 0), euler=(0, 0, 0), segments=16, top=None, smooth=True):
        """Along y before `euler` turns it; `top` is the radius at +y (a cone or a taper)."""
        self._mark()
        made = bmesh.ops.create_cone(self.bm, cap_ends=True, cap_tris=False, segments=segments,
                                     radius1=radius, radius2=radius if top is None else top, depth=height,
                                     matrix=self._matrix(center, (1, 1, 1), euler))
        return self._finish(made, mat, smooth)

    def sphere(self, mat, radius, center=(0, 0, 0), size=(1, 1, 1), subdivisions=1, smooth=True, euler=(0, 0, 0)):
        """An icosphere of `radius`, stretched by `size`."""
        self._mark()
        made = bmesh.ops.create_icosphere(self.bm, subdivisions=subdivisions, radius=radius,
                                          matrix=self._matrix(center, size, euler))
        return self._finish(made, mat, smooth)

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
        return self._finish({"verts": front + back}, mat)

    def _mark(self):
        self._before = set(self.bm.faces)

    def _finish(self, made, mat, smooth=False):
        slot = self._slot(mat)
        for face in self.bm.faces:
            if face not in self._before:
                face.material_index = slot
                face.smooth = smooth
        return made

    def build(self, parent=None, location=(0, 0, 0)):
        bmesh.ops.recalc_face_normals(self.bm, faces=self.bm.faces)
        mesh = bpy.data.meshes.new(self.name)
        self.bm.to_mesh(mesh)
        self.bm.free()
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
