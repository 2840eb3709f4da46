#include "content/mesh_shapes.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <numbers>

#include <glm/geometric.hpp>

#include "content/heightfield_piece.h"

namespace {

// Appends one flat quad a-b-c-d (counter-clockwise seen from outside) with its own normal.
void addQuad(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    const Vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    for (const Vec3& corner : {a, b, c, d}) {
        mesh.positions.push_back(corner);
        mesh.normals.push_back(normal);
    }
    for (const Vec2& uv : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) mesh.uvs.push_back(uv);
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}

void addTriangle(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c) {
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    const Vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    for (const Vec3& corner : {a, b, c}) {
        mesh.positions.push_back(corner);
        mesh.normals.push_back(normal);
    }
    for (const Vec2& uv : {Vec2(0, 0), Vec2(1, 0), Vec2(0.5f, 1)}) mesh.uvs.push_back(uv);
    for (std::uint32_t i : {0u, 1u, 2u}) mesh.indices.push_back(base + i);
}

std::shared_ptr<Mesh> finished(std::shared_ptr<Mesh> mesh) {
    mesh->computeBounds();
    return mesh;
}

}  // namespace

namespace {

enum class BoxTop { Closed, Open };

std::shared_ptr<Mesh> box(Vec3 size, Vec3 center, BoxTop top) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "box";
    const Vec3 h = size * 0.5f;
    auto at = [&](float x, float y, float z) { return center + Vec3(x * h.x, y * h.y, z * h.z); };
    addQuad(*mesh, at(-1, -1, 1), at(1, -1, 1), at(1, 1, 1), at(-1, 1, 1));      // +z
    addQuad(*mesh, at(1, -1, -1), at(-1, -1, -1), at(-1, 1, -1), at(1, 1, -1));  // -z
    addQuad(*mesh, at(1, -1, 1), at(1, -1, -1), at(1, 1, -1), at(1, 1, 1));      // +x
    addQuad(*mesh, at(-1, -1, -1), at(-1, -1, 1), at(-1, 1, 1), at(-1, 1, -1));  // -x
    if (top == BoxTop::Closed) addQuad(*mesh, at(-1, 1, 1), at(1, 1, 1), at(1, 1, -1), at(-1, 1, -1));  // +y
    addQuad(*mesh, at(-1, -1, -1), at(1, -1, -1), at(1, -1, 1), at(-1, -1, 1));  // -y
    return mesh;
}

}  // namespace

std::shared_ptr<Mesh> boxMesh(Vec3 size, Vec3 center) { return finished(box(size, center, BoxTop::Closed)); }

namespace {

constexpr float kKerbWidth = 0.35f;   // metres: the hazard stripes along a steel deck's edges
constexpr float kStripe = 0.6f;       // metres along the deck per stripe
constexpr float kPlateLength = 1.5f;  // steel plates
constexpr float kPlankWidth = 0.3f;   // planks, across the deck
constexpr float kSlabLength = 3.0f;   // concrete
constexpr float kSeam = 0.04f;        // the dark line between two plates, planks or slabs
constexpr float kTreadPlatePicture = 1.0f;  // metres a repeat of the steel decks' tread plate
constexpr float kConcretePicture = 2.0f;    // and of the concrete decks' cast concrete

// Vertex colours are linear light; the deck's are picked as screen colours.
Vec4 linearColor(float r, float g, float b) { return {std::pow(r, 2.2f), std::pow(g, 2.2f), std::pow(b, 2.2f), 1.0f}; }

// A flat piece of the top, x0..x1 across and z0..z1 along, in one colour.
void addTopPiece(Mesh& mesh, float y, float x0, float x1, float z0, float z1, Vec4 color) {
    if (x1 <= x0 || z1 <= z0) return;
    addQuad(mesh, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, {x0, y, z0});
    mesh.colors.resize(mesh.positions.size(), color);
}

// Pieces of `length` along the deck from z0 to z1, each shaded by `shade(i)`, with seams of
// `seamWidth` between. The pieces keep to one grid along the whole run of decks (a point at z
// lies `along + z` metres down it), so two slabs that meet or overlap lay the same pieces there.
// A piece the deck's end cuts is laid as far as it reaches.
template <class Shade>
void addRows(Mesh& mesh, float y, float x0, float x1, float z0, float z1, float along, float length, Vec4 seam,
             Shade shade, float seamWidth = kSeam) {
    // Counted, not stepped: adding up `length` in floats would drift off the grid.
    const int first = static_cast<int>(std::floor((z0 + along) / length + 1e-4f));
    const int last = static_cast<int>(std::ceil((z1 + along) / length - 1e-4f));
    constexpr float kSliver = 1e-3f;
    for (int i = first; i < last; ++i) {
        const float start = std::max(z0, length * static_cast<float>(i) - along);
        const float end = std::min(z1, length * static_cast<float>(i + 1) - along);
        const float seamStart = std::clamp(length * static_cast<float>(i + 1) - along - seamWidth, start, end);
        if (seamStart - start > kSliver) addTopPiece(mesh, y, x0, x1, start, seamStart, shade(i));
        if (end - seamStart > kSliver) addTopPiece(mesh, y, x0, x1, seamStart, end, seam);
    }
}

// The wood picture's boards laid on the planks: four boards a picture, their grain across the
// deck. Its seams are in the picture, so they fade with its mipmaps far off instead of
// shimmering as lines of geometry thinner than a pixel.
void layPlankPicture(Mesh& mesh, float along) {
    constexpr float kPictureLength = 4.0f * kPlankWidth;
    mesh.uvs.resize(mesh.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i)
        mesh.uvs[i] = {mesh.positions[i].x / kPictureLength, (mesh.positions[i].z + along) / kPictureLength};
}

// A plank's or a plate's own shade: the same piece always looks the same.
float pieceShade(int i, float spread) {
    const auto hash = static_cast<std::uint32_t>(i) * 2654435761u;
    return 1.0f - spread * static_cast<float>((hash >> 24) & 0xffu) / 255.0f;
}

}  // namespace

// The pieces are the deck's top: a box top under them would double the shading of every pixel
// of the deck, which fills much of a stunt level's picture.
std::shared_ptr<Mesh> deckMesh(Vec3 size, Vec3 center, DeckLook look, float nearEnd) {
    auto mesh = box(size, center, BoxTop::Open);
    const Vec3 h = size * 0.5f;
    const float y = center.y + h.y;
    const float x0 = center.x - h.x, x1 = center.x + h.x, z0 = center.z - h.z, z1 = center.z + h.z;
    const float along = nearEnd - z0;  // how far down the run of decks this mesh's z = 0 lies
    switch (look) {
        case DeckLook::SteelPlates: {
            mesh->colors.assign(mesh->positions.size(), linearColor(0.30f, 0.31f, 0.33f));  // the girders' sides
            const Vec4 seam = linearColor(0.22f, 0.23f, 0.25f);
            addRows(*mesh, y, x0 + kKerbWidth, x1 - kKerbWidth, z0, z1, along, kPlateLength, seam, [](int i) {
                const float shade = pieceShade(i, 0.12f);
                return linearColor(0.60f * shade, 0.62f * shade, 0.66f * shade);
            });
            const Vec4 yellow = linearColor(0.95f, 0.74f, 0.10f), black = linearColor(0.10f, 0.10f, 0.10f);
            for (const float edge : {x0, x1 - kKerbWidth})
                addRows(*mesh, y, edge, edge + kKerbWidth, z0, z1, along, kStripe, yellow,
                        [&](int i) { return i % 2 ? yellow : black; });
            layPictureInMetres(*mesh, kTreadPlatePicture, {0.0f, 0.0f, along});
            break;
        }
        case DeckLook::Planks: {
            mesh->colors.assign(mesh->positions.size(), linearColor(0.30f, 0.21f, 0.13f));
            addRows(
                *mesh, y, x0, x1, z0, z1, along, kPlankWidth, linearColor(0.16f, 0.11f, 0.07f),
                [](int i) {
                    const float shade = pieceShade(i, 0.3f);
                    return linearColor(0.66f * shade, 0.48f * shade, 0.30f * shade);
                },
                0.0f);
            layPlankPicture(*mesh, along);
            break;
        }
        case DeckLook::ConcreteSlabs: {
            mesh->colors.assign(mesh->positions.size(), linearColor(0.45f, 0.44f, 0.42f));
            addRows(*mesh, y, x0 + kKerbWidth, x1 - kKerbWidth, z0, z1, along, kSlabLength, linearColor(0.35f, 0.34f, 0.32f),
                    [](int i) {
                        const float shade = pieceShade(i, 0.1f);
                        return linearColor(0.62f * shade, 0.60f * shade, 0.57f * shade);
                    });
            const Vec4 line = linearColor(0.92f, 0.92f, 0.88f);
            for (const float edge : {x0, x1 - kKerbWidth}) addTopPiece(*mesh, y, edge, edge + kKerbWidth, z0, z1, line);
            layPictureInMetres(*mesh, kConcretePicture, {0.0f, 0.0f, along});
            break;
        }
    }
    return finished(mesh);
}

std::shared_ptr<Mesh> bayLinesMesh(Vec2 size, float lineWidth, float y) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "bayLines";
    const float hx = size.x * 0.5f, hz = size.y * 0.5f, w = lineWidth;
    auto strip = [&](float x0, float x1, float z0, float z1) {
        addQuad(*mesh, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, {x0, y, z0});
    };
    strip(-hx, -hx + w, -hz, hz);                  // the sides
    strip(hx - w, hx, -hz, hz);
    strip(-hx + w, hx - w, -hz, -hz + w);          // the entry
    strip(-hx + w, hx - w, hz - 3.0f * w, hz);     // the stop bar, thicker
    return finished(mesh);
}

std::shared_ptr<Mesh> cylinderMesh(float radius, float width, int segments) {
    assert(segments >= 3);
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "cylinder";
    const float half = width * 0.5f;
    auto rim = [&](int i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        return Vec2(std::cos(angle), std::sin(angle));  // (y, z) direction
    };
    // The tread: smooth normals pointing out from the axis.
    for (int i = 0; i <= segments; ++i) {
        const Vec2 d = rim(i);
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        for (float x : {-half, half}) {
            mesh->positions.push_back({x, d.x * radius, d.y * radius});
            mesh->normals.push_back({0.0f, d.x, d.y});
            mesh->uvs.push_back({u, x < 0 ? 0.0f : 1.0f});
        }
    }
    for (int i = 0; i < segments; ++i) {
        const auto a = static_cast<std::uint32_t>(2 * i);
        // a: (-x, i), a+1: (+x, i), a+2: (-x, i+1), a+3: (+x, i+1)
        for (std::uint32_t k : {a, a + 2, a + 1, a + 1, a + 2, a + 3}) mesh->indices.push_back(k);
    }
    // The two caps, as fans around their centres.
    for (float side : {-1.0f, 1.0f}) {
        const auto centre = static_cast<std::uint32_t>(mesh->positions.size());
        mesh->positions.push_back({side * half, 0.0f, 0.0f});
        mesh->normals.push_back({side, 0.0f, 0.0f});
        mesh->uvs.push_back({0.5f, 0.5f});
        for (int i = 0; i < segments; ++i) {
            const Vec2 d = rim(i);
            mesh->positions.push_back({side * half, d.x * radius, d.y * radius});
            mesh->normals.push_back({side, 0.0f, 0.0f});
            mesh->uvs.push_back({0.5f + 0.5f * d.x, 0.5f + 0.5f * d.y});
        }
        for (int i = 0; i < segments; ++i) {
            const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(i);
            const std::uint32_t b = centre + 1 + static_cast<std::uint32_t>((i + 1) % segments);
            mesh->indices.push_back(centre);
            mesh->indices.push_back(side > 0 ? a : b);
            mesh->indices.push_back(side > 0 ? b : a);
        }
    }
    return finished(mesh);
}

std::vector<Vec3> wedgeCorners(Vec3 size) {
    const float x = size.x * 0.5f;
    const float z = size.z * 0.5f;
    return {{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}, {-x, size.y, z}, {x, size.y, z}};
}

std::shared_ptr<Mesh> wedgeMesh(Vec3 size) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "wedge";
    // c[0..3] the footprint (low left, low right, high right, high left), c[4], c[5] the top edge.
    const std::vector<Vec3> c = wedgeCorners(size);
    addQuad(*mesh, c[0], c[1], c[2], c[3]);  // underside
    addQuad(*mesh, c[3], c[2], c[5], c[4]);  // the steep back at +z
    addQuad(*mesh, c[0], c[4], c[5], c[1]);  // the slope
    addTriangle(*mesh, c[0], c[3], c[4]);    // -x side
    addTriangle(*mesh, c[1], c[5], c[2]);    // +x side
    return finished(mesh);
}

void layPictureInMetres(Mesh& mesh, float metresPerPicture, Vec3 shift) {
    assert(mesh.normals.size() == mesh.positions.size() && metresPerPicture > 0.0f);
    constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
    mesh.uvs.resize(mesh.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vec3 normal = mesh.normals[i];
        const Vec3 level = glm::cross(kUp, normal);
        // Along the face level with the ground, and up it; a top or an underside takes x and z.
        const Vec3 across = glm::dot(level, level) > 1e-6f ? glm::normalize(level) : Vec3(1.0f, 0.0f, 0.0f);
        const Vec3 up = glm::dot(level, level) > 1e-6f ? glm::cross(normal, across) : Vec3(0.0f, 0.0f, 1.0f);
        const Vec3 at = mesh.positions[i] + shift;
        mesh.uvs[i] = Vec2(glm::dot(at, across), glm::dot(at, up)) / metresPerPicture;
    }
}

void stainTowardsFoot(Mesh& mesh, float height, Vec4 stain) {
    assert(height > 0.0f);
    mesh.computeBounds();
    mesh.colors.resize(mesh.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const float up = std::clamp((mesh.positions[i].y - mesh.boundsMin.y) / height, 0.0f, 1.0f);
        mesh.colors[i] = glm::mix(stain, Vec4(1.0f), up);
    }
}

std::shared_ptr<Mesh> heightfieldMesh(int rows, int columns, float cellSize, const std::vector<float>& heights) {
    assert(rows >= 2 && columns >= 2 && heights.size() == static_cast<std::size_t>(rows * columns));
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "terrain";
    auto height = [&](int r, int c) {
        r = std::clamp(r, 0, rows - 1);
        c = std::clamp(c, 0, columns - 1);
        return heights[static_cast<std::size_t>(r * columns + c)];
    };
    const float x0 = -0.5f * static_cast<float>(columns - 1) * cellSize;
    const float z0 = -0.5f * static_cast<float>(rows - 1) * cellSize;
    mesh->positions.reserve(heights.size());
    mesh->normals.reserve(heights.size());
    mesh->uvs.reserve(heights.size());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const float x = x0 + static_cast<float>(c) * cellSize;
            const float z = z0 + static_cast<float>(r) * cellSize;
            mesh->positions.push_back({x, height(r, c), z});
            // Central differences (one-sided at the edges) give the slope each way.
            const float dx = (height(r, c + 1) - height(r, c - 1)) /
                             (static_cast<float>(std::min(c + 1, columns - 1) - std::max(c - 1, 0)) * cellSize);
            const float dz = (height(r + 1, c) - height(r - 1, c)) /
                             (static_cast<float>(std::min(r + 1, rows - 1) - std::max(r - 1, 0)) * cellSize);
            mesh->normals.push_back(glm::normalize(Vec3(-dx, 1.0f, -dz)));
            mesh->uvs.push_back({static_cast<float>(c), static_cast<float>(r)});  // one repeat per cell
        }
    mesh->indices.reserve(static_cast<std::size_t>((rows - 1) * (columns - 1) * 6));
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < columns; ++c) {
            const auto v00 = static_cast<std::uint32_t>(r * columns + c);
            const auto v01 = v00 + 1;
            const auto v10 = v00 + static_cast<std::uint32_t>(columns);
            const auto v11 = v10 + 1;
            // Split along the same diagonal as the heightfield collider, so the drawn ground is the solid one.
            for (std::uint32_t k : {v00, v10, v01, v01, v10, v11}) mesh->indices.push_back(k);
        }
    return finished(mesh);
}

std::vector<std::shared_ptr<Mesh>> heightfieldPieces(const Mesh& whole, int rows, int columns, int cells) {
    assert(cells >= 1 && whole.positions.size() == static_cast<std::size_t>(rows * columns));
    std::vector<std::shared_ptr<Mesh>> pieces;
    for (const GridSpan& span : heightfieldSpans(rows, columns, cells))
        pieces.push_back(heightfieldPiece(whole, columns, span, 1));
    return pieces;
}
