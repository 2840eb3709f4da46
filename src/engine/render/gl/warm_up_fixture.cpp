/*
 * Builds the quad and the four material arrays in memory; one index stands for the same surface
 * kind in all four arrays, and both pictured arrays share one texture.
 */
#include "engine/render/gl/warm_up_fixture.h"

namespace engine::gl {

WarmUpFixture WarmUpFixture::make() {
    auto quad = std::make_shared<Mesh>();
    quad->name = "WarmUpQuad";
    quad->positions = {{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}};
    quad->normals.assign(4, Vec3(0.0f, 0.0f, -1.0f));
    quad->uvs = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    // The last two triangles repeat the first two with their winding reversed (0, 1, 2 becomes 0,
    // 2, 1), so one of each pair faces the viewer from either side.
    quad->indices = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
    quad->computeBounds();

    WarmUpFixture fixture;
    fixture.quad = std::move(quad);
    fixture.picture = std::make_shared<Texture>();
    for (int kind = 0; kind < kSurfaceKindCount; ++kind) {
        const auto i = static_cast<std::size_t>(kind);
        for (auto* materials : {&fixture.opaque, &fixture.translucent, &fixture.pictured, &fixture.picturedTranslucent})
            (*materials)[i].surface = static_cast<Surface>(kind);
        fixture.translucent[i].color.a = 0.5f;
        fixture.picturedTranslucent[i].color.a = 0.5f;
        fixture.pictured[i].baseColorTexture = fixture.picture;
        fixture.picturedTranslucent[i].baseColorTexture = fixture.picture;
    }
    return fixture;
}

}  // namespace engine::gl
