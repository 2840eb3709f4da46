#include "content/mesh_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

namespace {

Vec3 faceNormal(const Mesh& mesh, std::size_t triangle) {
    const Vec3 a = mesh.positions[mesh.indices[triangle * 3]];
    const Vec3 b = mesh.positions[mesh.indices[triangle * 3 + 1]];
    const Vec3 c = mesh.positions[mesh.indices[triangle * 3 + 2]];
    return glm::normalize(glm::cross(b - a, c - a));
}

Vec3 triangleCentre(const Mesh& mesh, std::size_t triangle) {
    Vec3 sum(0.0f);
    for (int k = 0; k < 3; ++k) sum += mesh.positions[mesh.indices[triangle * 3 + k]];
    return sum / 3.0f;
}

void expectWellFormed(const Mesh& mesh) {
    ASSERT_FALSE(mesh.positions.empty());
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (std::uint32_t index : mesh.indices) ASSERT_LT(index, mesh.positions.size());
    for (const Vec3& n : mesh.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    // Vertex normals agree with the winding of every triangle they belong to.
    for (std::size_t t = 0; t < mesh.indices.size() / 3; ++t) {
        const Vec3 face = faceNormal(mesh, t);
        for (int k = 0; k < 3; ++k) EXPECT_GT(glm::dot(face, mesh.normals[mesh.indices[t * 3 + k]]), 0.5f);
    }
}

struct ConvexCase {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    Vec3 boundsMin;
    Vec3 boundsMax;
    Vec3 inside;  // a point inside the solid, every face looks away from it
};

class ConvexMeshes : public ::testing::TestWithParam<ConvexCase> {};

TEST_P(ConvexMeshes, AreClosedOutwardFacingAndBounded) {
    const ConvexCase& shape = GetParam();
    const auto mesh = shape.make();
    expectWellFormed(*mesh);
    for (std::size_t t = 0; t < mesh->indices.size() / 3; ++t)
        EXPECT_GT(glm::dot(faceNormal(*mesh, t), triangleCentre(*mesh, t) - shape.inside), 0.0f) << "triangle " << t;
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(mesh->boundsMin[axis], shape.boundsMin[axis], 1e-4f) << axis;
        EXPECT_NEAR(mesh->boundsMax[axis], shape.boundsMax[axis], 1e-4f) << axis;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ConvexMeshes,
    ::testing::Values(
        ConvexCase{"box",
                   [] {
                       return boxMesh({2, 4, 6});
                   },
                   {-1, -2, -3},
                   {1, 2, 3},
                   {0, 0, 0}},
        ConvexCase{"offsetBox",
                   [] {
                       return boxMesh({1, 1, 1}, {0, 5, 0});
                   },
                   {-0.5f, 4.5f, -0.5f},
                   {0.5f, 5.5f, 0.5f},
                   {0, 5, 0}},
        // 20 segments put a rim vertex at 0, 90, 180 and 270 degrees, so the rim reaches +-radius.
        ConvexCase{
            "wheel", [] { return cylinderMesh(0.6f, 0.4f, 20); }, {-0.2f, -0.6f, -0.6f}, {0.2f, 0.6f, 0.6f}, {0, 0, 0}},
        ConvexCase{"ramp",
                   [] {
                       return wedgeMesh({4, 2, 8});
                   },
                   {-2, 0, -4},
                   {2, 2, 4},
                   {0, 0.5f, 2}}),
    [](const ::testing::TestParamInfo<ConvexCase>& shape) { return shape.param.name; });

TEST(WedgeMesh, SlopeRisesTowardPlusZAtItsAngle) {
    const auto mesh = wedgeMesh({4, 2, 8});
    bool foundSlope = false;
    for (std::size_t t = 0; t < mesh->indices.size() / 3; ++t) {
        const Vec3 n = faceNormal(*mesh, t);
        if (n.y > 0.1f && n.y < 0.99f) {
            foundSlope = true;
            EXPECT_NEAR(std::acos(n.y), std::atan(2.0f / 8.0f), 1e-4f);
            EXPECT_LT(n.z, 0.0f);  // faces a truck coming from -z
        }
    }
    EXPECT_TRUE(foundSlope);
    EXPECT_EQ(wedgeCorners({4, 2, 8}).size(), 6u);
}

// A picture laid in metres is neither stretched nor squashed on any face, however it slopes or
// whatever the piece's size: each triangle's sides are as long in the picture as on the face.
void expectPictureInMetres(const Mesh& mesh, float metres) {
    ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
    int stretched = 0;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3)
        for (std::size_t k = 0; k < 3; ++k) {
            const std::uint32_t a = mesh.indices[t + k], b = mesh.indices[t + (k + 1) % 3];
            const float inPicture = glm::distance(mesh.uvs[a], mesh.uvs[b]);
            if (std::abs(inPicture - glm::distance(mesh.positions[a], mesh.positions[b]) / metres) > 1e-4f) ++stretched;
        }
    EXPECT_EQ(stretched, 0) << "triangle sides not at the picture's size, of " << mesh.indices.size();
}

TEST(LayPictureInMetres, EveryFaceShowsThePictureAtItsSizeInMetres) {
    struct Case {
        const char* what;
        std::shared_ptr<Mesh> mesh;
    };
    const Case cases[] = {{"a block off its centre", boxMesh({8.0f, 1.5f, 4.0f}, {2.0f, 0.75f, -3.0f})},
                          {"a long low ramp", wedgeMesh({8.0f, 1.5f, 10.0f})},
                          {"a steep short ramp", wedgeMesh({3.0f, 2.5f, 2.0f})}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layPictureInMetres(*c.mesh, 2.0f);
        expectPictureInMetres(*c.mesh, 2.0f);
    }
}

// Steel decks show tread plate a metre a repeat, concrete decks cast concrete two metres a
// repeat, on their tops and their sides alike.
TEST(LayPictureInMetres, SteelAndConcreteDecksShowTheirPicturesAtTheirSizes) {
    const std::pair<DeckLook, float> looks[] = {{DeckLook::SteelPlates, 1.0f}, {DeckLook::ConcreteSlabs, 2.0f}};
    for (const auto& [look, metres] : looks) {
        SCOPED_TRACE(look == DeckLook::SteelPlates ? "steel plates" : "concrete slabs");
        expectPictureInMetres(*deckMesh({8.0f, 1.0f, 30.0f}, {0.0f, -0.5f, 15.0f}, look), metres);
    }
}

// What a deck's top shows at (x, z): the picture's place and the piece's colour, from the top
// triangle over that point.
struct TopLook {
    bool found = false;
    Vec2 uv{0.0f};
    Vec4 color{0.0f};
};

TopLook topLookAt(const Mesh& mesh, float x, float z) {
    TopLook look;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        if (faceNormal(mesh, t / 3).y < 0.99f) continue;
        const std::uint32_t i[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
        const Vec2 a{mesh.positions[i[0]].x, mesh.positions[i[0]].z}, b{mesh.positions[i[1]].x, mesh.positions[i[1]].z},
            c{mesh.positions[i[2]].x, mesh.positions[i[2]].z};
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        const Vec2 p{x, z};
        const float wb = ((p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y)) / area;
        const float wc = ((b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y)) / area;
        if (wb < 0.0f || wc < 0.0f || wb + wc > 1.0f) continue;
        look = {true, mesh.uvs[i[0]] * (1.0f - wb - wc) + mesh.uvs[i[1]] * wb + mesh.uvs[i[2]] * wc,
                mesh.colors[i[0]]};
    }
    return look;
}

float topArea(const Mesh& mesh) {
    float area = 0.0f;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                   c = mesh.positions[mesh.indices[t + 2]];
        const Vec3 cross = glm::cross(b - a, c - a);
        if (cross.y > 0.99f * glm::length(cross)) area += 0.5f * glm::length(cross);
    }
    return area;
}

// Two slabs laid end to end, as a course lays its decks: 5 m apart, each running 0.3 m past its
// ends. Where they overlap, both show the same piece and the same place in the picture, so
// nothing jumps at the join; and each top is covered once, with no gap.
TEST(DeckMesh, SlabsLaidEndToEndShowOneDeckAcrossTheirJoin) {
    const Vec3 size{8.0f, 0.6f, 5.6f};
    const Vec3 center{0.0f, -0.3f, 0.0f};
    const float nearMiddle = 2.5f, farMiddle = 7.5f;  // metres down the run of decks
    const float nearEnd = nearMiddle - size.z * 0.5f, farEnd = farMiddle - size.z * 0.5f;
    const struct {
        const char* what;
        DeckLook look;
    } looks[] = {{"steel plates", DeckLook::SteelPlates},
                 {"planks", DeckLook::Planks},
                 {"concrete slabs", DeckLook::ConcreteSlabs}};
    for (const auto& deck : looks) {
        SCOPED_TRACE(deck.what);
        const auto nearSlab = deckMesh(size, center, deck.look, nearEnd);
        const auto farSlab = deckMesh(size, center, deck.look, farEnd);
        for (const auto& slab : {nearSlab, farSlab}) EXPECT_NEAR(topArea(*slab), size.x * size.z, 1e-3f);
        for (const float x : {-3.1f, 0.2f, 3.8f})       // a plate, the middle and a kerb's stripe
            for (const float down : {4.77f, 4.93f, 5.0f, 5.07f, 5.27f}) {  // the overlap, 4.7 to 5.3
                SCOPED_TRACE(testing::Message() << "x " << x << ", " << down << " m down the run");
                const TopLook onNear = topLookAt(*nearSlab, x, down - nearMiddle);
                const TopLook onFar = topLookAt(*farSlab, x, down - farMiddle);
                ASSERT_TRUE(onNear.found && onFar.found);
                EXPECT_NEAR(onNear.uv.x, onFar.uv.x, 1e-4f);
                EXPECT_NEAR(onNear.uv.y, onFar.uv.y, 1e-4f);
                EXPECT_EQ(onNear.color, onFar.color) << "the same piece";
            }
    }
}

TEST(HeightfieldMesh, PlacesSamplesCentredAndFacesUp) {
    // 3 rows x 4 columns, 2 m apart; heights rise 1 m per column.
    std::vector<float> heights;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) heights.push_back(static_cast<float>(c));
    const auto mesh = heightfieldMesh(3, 4, 2.0f, heights);
    expectWellFormed(*mesh);
    EXPECT_EQ(mesh->positions.size(), 12u);
    EXPECT_EQ(mesh->indices.size(), 2u * 3u * 6u);
    // Row 2, column 3 is the far corner: x = (3 - 1.5) * 2, z = (2 - 1) * 2.
    const Vec3 corner = mesh->positions[2 * 4 + 3];
    EXPECT_FLOAT_EQ(corner.x, 3.0f);
    EXPECT_FLOAT_EQ(corner.z, 2.0f);
    EXPECT_FLOAT_EQ(corner.y, 3.0f);
    EXPECT_FLOAT_EQ(mesh->boundsMin.x, -3.0f);
    EXPECT_FLOAT_EQ(mesh->boundsMin.z, -2.0f);
    EXPECT_FLOAT_EQ(mesh->boundsMax.y, 3.0f);
    // A slope of 1 in 2 along +x tilts every normal back toward -x by atan(0.5).
    for (const Vec3& n : mesh->normals) {
        EXPECT_NEAR(n.x, -std::sin(std::atan(0.5f)), 1e-5f);
        EXPECT_NEAR(n.z, 0.0f, 1e-6f);
    }
}

TEST(HeightfieldPieces, CoverTheWholeGridTriangleForTriangleWithNoGap) {
    // 7 rows x 10 columns cut into pieces of 4 x 4 cells: 2 x 3 pieces, the last ones narrower.
    std::vector<float> heights;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 10; ++c) heights.push_back(std::sin(static_cast<float>(r * 10 + c)));
    const auto whole = heightfieldMesh(7, 10, 2.0f, heights);
    whole->colors.assign(whole->positions.size(), Vec4(0.5f));
    const auto pieces = heightfieldPieces(*whole, 7, 10, 4);
    ASSERT_EQ(pieces.size(), 6u);
    auto key = [](Vec3 a, Vec3 b, Vec3 c) {
        return std::to_string(a.x + a.z * 100.0f) + "/" + std::to_string(b.x + b.z * 100.0f) + "/" +
               std::to_string(c.x + c.z * 100.0f);
    };
    std::multiset<std::string> wanted;
    for (std::size_t i = 0; i < whole->indices.size(); i += 3)
        wanted.insert(key(whole->positions[whole->indices[i]], whole->positions[whole->indices[i + 1]],
                          whole->positions[whole->indices[i + 2]]));
    std::multiset<std::string> drawn;
    for (const auto& piece : pieces) {
        expectWellFormed(*piece);
        EXPECT_EQ(piece->colors.size(), piece->positions.size());
        for (std::size_t i = 0; i < piece->indices.size(); i += 3)
            drawn.insert(key(piece->positions[piece->indices[i]], piece->positions[piece->indices[i + 1]],
                             piece->positions[piece->indices[i + 2]]));
    }
    EXPECT_EQ(drawn, wanted) << "every triangle of the grid drawn once, by exactly one piece";
    EXPECT_FLOAT_EQ(pieces.back()->boundsMax.x, whole->boundsMax.x);
    EXPECT_LT(pieces.front()->boundsMax.x, whole->boundsMax.x) << "each piece is bounded by its own part";
}

}  // namespace

namespace {

// The faces that look up and cover the point (x, z) from above.
std::vector<std::size_t> upwardFacesOver(const Mesh& mesh, float x, float z) {
    std::vector<std::size_t> faces;
    for (std::size_t t = 0; t < mesh.indices.size() / 3; ++t) {
        const Vec3 a = mesh.positions[mesh.indices[t * 3]], b = mesh.positions[mesh.indices[t * 3 + 1]],
                   c = mesh.positions[mesh.indices[t * 3 + 2]];
        if (faceNormal(mesh, t).y < 0.99f) continue;
        const Vec3 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
        const Vec2 p{x, z}, d1{b.x - a.x, b.z - a.z}, d2{c.x - a.x, c.z - a.z}, q{x - a.x, z - a.z};
        const float det = d1.x * d2.y - d1.y * d2.x;
        const float u = (q.x * d2.y - q.y * d2.x) / det, v = (d1.x * q.y - d1.y * q.x) / det;
        if (p.x < lo.x || p.x > hi.x || u < 0.0f || v < 0.0f || u + v > 1.0f) continue;
        faces.push_back(t);
    }
    return faces;
}

// The colour the deck's top shows at (x, z): that of the highest face above the point.
Vec4 deckTopColor(const Mesh& mesh, float x, float z) {
    Vec4 color(0.0f);
    float highest = -1e9f;
    for (const std::size_t t : upwardFacesOver(mesh, x, z)) {
        const std::uint32_t first = mesh.indices[t * 3];
        if (mesh.positions[first].y <= highest) continue;
        highest = mesh.positions[first].y;
        color = mesh.colors[first];
    }
    return color;
}

}  // namespace

TEST(DeckMesh, KeepsTheBoxAndLaysItsTopOutAsPlatesPlanksOrSlabs) {
    const Vec3 size{9.0f, 0.6f, 6.0f}, centre{0.0f, -0.3f, 0.0f};
    for (const DeckLook look : {DeckLook::SteelPlates, DeckLook::Planks, DeckLook::ConcreteSlabs}) {
        const auto deck = deckMesh(size, centre, look);
        expectWellFormed(*deck);
        ASSERT_EQ(deck->colors.size(), deck->positions.size());
        EXPECT_NEAR(deck->boundsMin.x, -4.5f, 1e-4f);
        EXPECT_NEAR(deck->boundsMax.z, 3.0f, 1e-4f);
        EXPECT_NEAR(deck->boundsMax.y, 0.0f, 0.01f) << "the top is where the collider's is";
        EXPECT_NEAR(deck->boundsMin.y, -0.6f, 1e-4f);
    }
    const auto steel = deckMesh(size, centre, DeckLook::SteelPlates);
    std::set<float> stripes;
    for (float z = -2.9f; z < 3.0f; z += 0.3f) stripes.insert(deckTopColor(*steel, -4.4f, z).g);
    EXPECT_GE(stripes.size(), 2u) << "yellow and black stripes along the kerb";
    const Vec4 plate = deckTopColor(*steel, 0.0f, 0.5f);
    EXPECT_NEAR(plate.r, plate.b, 0.1f) << "grey steel between the kerbs";
    const Vec4 kerb = deckTopColor(*steel, 4.4f, 0.3f);
    EXPECT_GT(kerb.r + kerb.g, 2.0f * kerb.b + 0.1f) << "the first stripe is yellow";

    const auto planks = deckMesh(size, centre, DeckLook::Planks);
    std::set<float> shades;
    for (float z = -2.85f; z < 3.0f; z += 0.3f) shades.insert(deckTopColor(*planks, 0.0f, z).r);
    EXPECT_GE(shades.size(), 5u) << "plank after plank, each its own shade";
    const Vec4 wood = deckTopColor(*planks, 0.0f, -2.85f);
    EXPECT_GT(wood.r, wood.b * 1.5f) << "brown wood";
}

// Every pixel of a deck's top is shaded once: its pieces cover the top with no hole and no box
// top drawn under them.
TEST(DeckMesh, ItsTopIsOneLayerOfPieces) {
    const Vec3 size{7.3f, 0.6f, 11.0f}, centre{0.2f, -0.3f, 0.1f};
    for (const DeckLook look : {DeckLook::SteelPlates, DeckLook::Planks, DeckLook::ConcreteSlabs}) {
        const auto deck = deckMesh(size, centre, look);
        for (float x = -3.37f; x < 3.8f; x += 0.413f)
            for (float z = -5.31f; z < 5.6f; z += 0.0937f)
                ASSERT_EQ(upwardFacesOver(*deck, x, z).size(), 1u)
                    << "deck look " << static_cast<int>(look) << " at x " << x << ", z " << z;
    }
}

// The planks' seams come from the wood picture (four boards a picture), which fades them with its
// mipmaps far off; seams of geometry thinner than a pixel would shimmer. So every corner of the
// top sits on a board's edge in the picture, and there is no seam geometry between the planks.
TEST(DeckMesh, PlanksLieOnTheWoodPicturesBoards) {
    const Vec3 size{9.0f, 0.6f, 6.0f}, centre{0.0f, -0.3f, 0.0f};
    const auto planks = deckMesh(size, centre, DeckLook::Planks);
    ASSERT_EQ(planks->uvs.size(), planks->positions.size());
    int topCorners = 0;
    for (std::size_t i = 0; i < planks->positions.size(); ++i) {
        if (planks->normals[i].y < 0.5f) continue;  // the sides and the bottom
        ++topCorners;
        const float boards = planks->uvs[i].y * 4.0f;
        EXPECT_NEAR(boards, std::round(boards), 1e-3f) << "z " << planks->positions[i].z;
    }
    EXPECT_EQ(topCorners, 4 * 20) << "one piece a plank, 0.3 m each along the 6 m deck";
}

TEST(BayLinesMesh, OutlinesTheBayWithAStopBarAndLeavesItsMiddleClear) {
    const Vec2 size{9.0f, 12.0f};
    const float w = 0.2f;
    const auto lines = bayLinesMesh(size, w, 0.09f);
    expectWellFormed(*lines);
    EXPECT_NEAR(lines->boundsMin.x, -4.5f, 1e-4f);
    EXPECT_NEAR(lines->boundsMax.z, 6.0f, 1e-4f);
    float area = 0.0f;
    for (std::size_t t = 0; t < lines->indices.size() / 3; ++t) {
        EXPECT_GT(faceNormal(*lines, t).y, 0.99f) << "paint faces up";
        const Vec3 centre = triangleCentre(*lines, t);
        EXPECT_TRUE(std::abs(centre.x) > 4.5f - w - 1e-3f || std::abs(centre.z) > 6.0f - 3.0f * w - 1e-3f)
            << "the middle stays clear, at " << centre.x << " " << centre.z;
        const Vec3 a = lines->positions[lines->indices[t * 3]], b = lines->positions[lines->indices[t * 3 + 1]],
                   c = lines->positions[lines->indices[t * 3 + 2]];
        area += 0.5f * glm::length(glm::cross(b - a, c - a));
    }
    EXPECT_NEAR(area, 2.0f * w * 12.0f + (9.0f - 2.0f * w) * w * 4.0f, 1e-3f) << "two sides, the entry, a bar three lines thick";
}
