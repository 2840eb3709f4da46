// TekerScripti and KucukTaslar: clods thrown onto a wheel spinning forwards in mud, at most 20
// per wheel, each giving way to its piece once the wheel has turned fast long enough.

#include <gtest/gtest.h>

#include <string>

#include "effects/KucukTaslar.h"
#include "effects/TekerScripti.h"
#include "engine/physics/wheel_reading.h"
#include "fixtures/engine_fixture.h"
#include "platform/game_object.h"
#include "platform/object_id.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace {

// A wheel that reports what the test sets; its TekerScripti on "Teker" with the container
// "Clods"; a straight clod path along z from (0, 1, 0) to (0, 1, 2); the template "Camur" with
// its hidden "Piece", kept under an inactive "Templates".
void clodScene(Scene& s) {
    auto& wheel = s.createObject("Wheel").addComponent<WheelCollider>();
    GameObject& teker = s.createObject("Teker");
    s.createObject("Clods", &teker);
    auto& script = teker.addComponent<TekerScripti>();
    script.myWheel = &wheel;
    script.inMud = true;
    // The points lie at z = 0, 1 and 2, so the path is 2 long with its middle at z = 1. The checks
    // on where clods lie rest on these numbers.
    for (int i = 0; i < 3; ++i) {
        GameObject& point = s.createObject("Point" + std::to_string(i), &teker);
        point.transform().setLocalPosition({0.0f, 1.0f, static_cast<float>(i)});
        script.Cizgi.push_back(&point.transform());
    }
    GameObject& templates = s.createObject("Templates");
    templates.setActive(false);
    GameObject& camur = s.createObject("Camur", &templates);
    camur.addComponent<KucukTaslar>();
    // The piece is hidden by its own flag, not just by its parent's, so the last clod test can
    // read activeSelf() to see it switched on. It has to stay the template's first child, as that
    // test takes it with child(0).
    s.createObject("Piece", &camur).setActive(false);
    script.MyCamur = &camur;
}

// Starts each test from a fresh clodScene. The helpers look their objects up by name on each call,
// so they still work after a test has loaded a further scene, while a reference kept from the
// earlier scene would not.
class MudClodsTest : public EngineFixture {
protected:
    void SetUp() override { loadScene("Clods", clodScene); }
    TekerScripti& teker() { return *scene().find("Teker")->getComponent<TekerScripti>(); }
    GameObject& clods() { return *scene().find("Clods"); }
    // Counts whatever hangs directly under "Clods": clods, the plain fillers of the limit test and
    // pieces that have come free.
    std::size_t clodCount() { return clods().children().size(); }
    void spin(float rpm, bool grounded = true) {
        engine::WheelReading::set(*scene().find("Wheel")->getComponent<WheelCollider>(), rpm, grounded);
    }
};

TEST_F(MudClodsTest, ClodsComeOnlyFasterThan10RpmForwardsOnTheGroundInMud) {
    struct Case {
        const char* what;
        float rpm;
        bool grounded;
        bool inMud;
        bool clods;
    };
    // Every row that expects no clods breaks one condition and keeps the others, so a failure
    // points at the condition that was missed.
    const Case cases[] = {
        {"exactly 10 rpm", 10.0f, true, true, false},
        {"just over 10 rpm", 10.5f, true, true, true},
        {"reversing fast", -120.0f, true, true, false},
        {"spinning in the air", 120.0f, false, true, false},
        {"not in mud", 120.0f, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each row, so clods from the row before are not counted.
        loadScene(std::string("Clods ") + c.what, clodScene);
        teker().inMud = c.inMud;
        spin(c.rpm, c.grounded);
        frames(60);
        if (c.clods) {
            // One step each 0.2 s plus the frame that sees the wheel again: about 4.6 a second.
            EXPECT_GE(clodCount(), 4u);
            // The first clod comes on the first frame and the next ones about 13 frames apart:
            // frames 1, 14, 27, 40 and 53 make five in the 60.
            EXPECT_LE(clodCount(), 5u);
        } else {
            EXPECT_EQ(clodCount(), 0u);
        }
    }
}

TEST_F(MudClodsTest, AWheelHoldsAtMost20AndClodsLieOnThePathWithinTheOffset) {
    // Plain objects are enough as fillers, because the limit goes by the number of children and
    // not by what they are.
    for (int i = 0; i < 19; ++i) scene().createObject("Old" + std::to_string(i), &clods());
    spin(200.0f);
    frames(1);
    EXPECT_EQ(clodCount(), 20u) << "with 19 one more comes";
    // Two seconds, time for about nine more clods if the limit did not hold.
    frames(120);
    EXPECT_EQ(clodCount(), 20u) << "with 20 none";

    loadScene("Clods on the path", clodScene);
    // Without an offset x and y must match the path exactly, and only z may vary, between the
    // path's ends.
    teker().Offset = 0.0f;
    spin(200.0f);
    frames(60);
    // With no clods the loop below would pass without checking anything.
    ASSERT_GT(clodCount(), 0u);
    for (const GameObject* clod : clods().children()) {
        const Vec3 at = clod->transform().position();
        EXPECT_FLOAT_EQ(at.x, 0.0f);
        EXPECT_FLOAT_EQ(at.y, 1.0f);
        EXPECT_GE(at.z, 0.0f);
        EXPECT_LE(at.z, 2.0f);
        EXPECT_EQ(clod->transform().rotation(), Quat(1, 0, 0, 0));
    }

    loadScene("Clods shifted", clodScene);
    teker().Offset = 0.5f;
    spin(200.0f);
    frames(120);
    float widest = 0.0f;
    // Measured from the path's middle at z = 1. A clod from the end at z = 2, shifted by the full
    // 0.5, lies 1.5 away.
    for (const GameObject* clod : clods().children()) widest = std::max(widest, std::abs(clod->transform().position().z - 1.0f));
    EXPECT_LE(widest, 1.5f) << "the path's half-length plus the offset";
}

TEST_F(MudClodsTest, AClodGivesWayToItsPieceStrictlyAfterItsLimitOfFastTurning) {
    spin(200.0f);
    frames(1);
    ASSERT_EQ(clodCount(), 1u);
    teker().inMud = false;  // no more clods
    GameObject& clod = *clods().child(0);
    // The id outlives the clod. Once the clod is destroyed, clod and taslar refer to nothing and
    // must not be read; looking up the id is how its end is seen.
    const ObjectId clodId = clod.id();
    const KucukTaslar& taslar = *clod.getComponent<KucukTaslar>();
    // This reference can still be used at the end only because the piece moves out to "Clods"
    // before its clod goes.
    GameObject& piece = *clod.child(0);
    frames(1);  // its start draws the limit
    const float limit = taslar.limit();
    EXPECT_EQ(limit, std::floor(limit));
    EXPECT_GE(limit, 5.0f);
    EXPECT_LE(limit, 14.0f);
    EXPECT_EQ(taslar.counted(), 0.0f) << "the first frame only finds the wheel";

    spin(0.0f);
    // 7.5 seconds, longer than the smallest limit of 5, so time alone would already have shown in
    // the count.
    frames(30, 0.25f);
    EXPECT_EQ(taslar.counted(), 0.0f) << "a stopped wheel counts nothing";
    spin(10.0f);
    frames(4, 0.25f);
    EXPECT_EQ(taslar.counted(), 0.0f) << "exactly 10 rpm counts nothing";

    spin(60.0f, false);  // in the air: still counts
    // Four frames of 0.25 s make a second: a limit of 7 takes 28 frames. Quarters add up without
    // rounding in a float, which is why the count can be compared for equality.
    frames(static_cast<int>(limit * 4.0f), 0.25f);
    EXPECT_EQ(taslar.counted(), limit);
    EXPECT_NE(Objects::find(clodId), nullptr) << "reaching the limit exactly is not enough";
    // One more quarter takes the count past the limit, 7.25 against 7, and the clod goes.
    frames(1, 0.25f);
    EXPECT_EQ(Objects::find(clodId), nullptr);
    EXPECT_TRUE(piece.activeSelf());
    EXPECT_EQ(piece.parent(), &clods()) << "the piece stays on the wheel and counts towards its 20";
}

// The scene builder is given nothing but the scene, so the vertex count reaches it through this
// variable, which must be set before loadScene.
int gTyreVertices = 0;

void pinnedTyreScene(Scene& s) {
    clodScene(s);
    GameObject& tyre = s.createObject("Tyre");
    tyre.transform().setLocalPosition({0.0f, 2.0f, 0.0f});
    auto mesh = std::make_shared<Mesh>();
    // Vertex i hangs 0.1 * i below the tyre's origin at height 2: vertex 10 starts at 1.0 and
    // vertex 11, the lowest of twelve, at 0.9.
    for (int i = 0; i < gTyreVertices; ++i) mesh->positions.emplace_back(0.0f, -static_cast<float>(i) * 0.1f, 0.0f);
    auto& renderer = tyre.addComponent<MeshRenderer>();
    renderer.mesh = mesh;
    auto& script = *s.find("Teker")->getComponent<TekerScripti>();
    script.myMeshf = &renderer;
    script.Farest = 0.5f;
    script.Starts = true;
}

TEST_F(MudClodsTest, PinningMovesVertex10ToFarestBelowTheObjectAndLeavesSmallMeshesAlone) {
    struct Case {
        int vertices;
        bool pinned;
    };
    // Ten vertices end at index 9, so that mesh has no vertex 10 to move.
    for (const Case c : {Case{12, true}, Case{10, false}}) {
        SCOPED_TRACE(c.vertices);
        gTyreVertices = c.vertices;
        loadScene("Pinned " + std::to_string(c.vertices), pinnedTyreScene);
        // Taken just before the frame, so the checks below see only the lines which that frame
        // adds.
        const std::size_t linesBefore = logCount("(0.0, 0.5, 0.0)");
        frames(1);
        const Mesh& mesh = *scene().find("Tyre")->getComponent<MeshRenderer>()->mesh;
        if (!c.pinned) {
            EXPECT_FLOAT_EQ(mesh.positions.back().y, -0.9f);
            EXPECT_EQ(logCount("(0.0, 0.5, 0.0)"), linesBefore);
            continue;
        }
        // Teker sits at the origin; the lowest vertex is 2 - 1.1 = 0.9 above it, so Farest keeps 0.5.
        EXPECT_FLOAT_EQ(mesh.positions[10].y, 0.5f);
        EXPECT_GT(mesh.revision, 0u) << "the renderer uploads it again";
        EXPECT_EQ(logCount("(0.0, 0.5, 0.0)"), linesBefore + 1);
    }
}

}  // namespace
