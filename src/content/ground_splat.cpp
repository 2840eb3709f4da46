#include "content/ground_splat.h"

#include <algorithm>
#include <array>

#include "platform/physics.h"

namespace {

// The detail layers a cell's surface shows, as weights: firm dirt, wet mud, gravel, rock.
Vec4 layersOf(SurfaceKind kind) {
    switch (kind) {
        case SurfaceKind::Firm: return {1.0f, 0.0f, 0.0f, 0.0f};
        case SurfaceKind::Mud:
        case SurfaceKind::Water: return {0.0f, 1.0f, 0.0f, 0.0f};
        case SurfaceKind::Gravel:
        case SurfaceKind::Concrete: return {0.0f, 0.0f, 1.0f, 0.0f};
        case SurfaceKind::WetRock: return {0.0f, 0.0f, 0.0f, 1.0f};
        case SurfaceKind::Grass:
        case SurfaceKind::Wood:
        case SurfaceKind::Steel: break;
    }
    return Vec4(0.0f);
}

// The least weight a track layer is given, invisible, so that a sample beside the track names the
// track's layer: the terrain shader takes each triangle's track layer from one of its corners.
constexpr float kNamingWeight = 1.5f / 255.0f;

}  // namespace

std::vector<Vec4> groundSplat(const ColliderGeometry& field) {
    const int rows = field.rows;
    const int columns = field.columns;
    if (rows < 2 || columns < 2 || field.cellSurfaces.size() != static_cast<std::size_t>((rows - 1) * (columns - 1)))
        return {};
    auto cell = [&](int r, int c) {
        r = std::clamp(r, 0, rows - 2);
        c = std::clamp(c, 0, columns - 2);
        return layersOf(field.cellSurfaces[static_cast<std::size_t>(r * (columns - 1) + c)]);
    };
    std::vector<Vec4> colours(static_cast<std::size_t>(rows * columns));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // The four cells around the sample give its weights; the sixteen around them, which
            // track layer it names.
            const Vec4 weights = (cell(r - 1, c - 1) + cell(r - 1, c) + cell(r, c - 1) + cell(r, c)) * 0.25f;
            Vec4 around(0.0f);
            for (int dr = -2; dr <= 1; ++dr)
                for (int dc = -2; dc <= 1; ++dc) around += cell(r + dr, c + dc);
            Vec4 named = weights;
            if (weights.r + weights.g + weights.b <= 0.0f && around.r + around.g + around.b > 0.0f) {
                const int strongest = around.r >= around.g && around.r >= around.b ? 0 : (around.g >= around.b ? 1 : 2);
                named[strongest] = kNamingWeight;
            }
            colours[static_cast<std::size_t>(r * columns + c)] = Vec4(1.0f) - named;
        }
    return colours;
}
