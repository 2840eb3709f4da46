#include "content/course_terrain.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace {

constexpr float kCell = 4.0f;
constexpr float kMargin = 40.0f;       // metres of plateau beyond the walls' tops
constexpr float kChannelDepth = 3.5f;  // how far the land drops under a bridge
constexpr float kAbutment = 14.0f;     // metres at each end of a bridge over which the land falls away
constexpr float kVerge = 1.5f;         // flat metres either side of the track

// How each form rises from the track's edge: a shoulder, then the walls.
struct FormProfile {
    float shoulder;      // metres of shoulder beside the verge
    float shoulderRise;  // metres the shoulder climbs (negative: it falls away)
    float wallRun;       // metres over which the walls rise
};

constexpr std::array<FormProfile, 5> kProfiles{{
    {6.0f, 0.6f, 9.0f},    // Valley
    {10.0f, 2.2f, 12.0f},  // Banks
    {14.0f, 1.0f, 14.0f},  // Hills
    {12.0f, -5.0f, 10.0f}, // Ridge
    {6.0f, 0.0f, 0.0f},    // Sky: only the playable band matters
}};

const FormProfile& profileOf(TerrainForm form) { return kProfiles[static_cast<std::size_t>(form)]; }

float smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Rolling hills that repeat nowhere near a course's size, from -1 to 1.
float hills(Vec2 p) {
    return 0.45f * std::sin(p.x * 0.031f + 1.3f) * std::cos(p.y * 0.027f - 0.4f) +
           0.35f * std::sin(p.x * 0.071f + p.y * 0.053f) + 0.2f * std::cos(p.x * 0.13f - p.y * 0.11f + 2.0f);
}

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b, float& t) {
    const Vec2 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    t = lengthSquared > 0.0f ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// For every sample, the nearest point of the track: its distance and the sample it belongs to.
struct Nearest {
    float distance = std::numeric_limits<float>::max();
    float height = 0.0f;
    int sample = -1;
};

// How deep the land lies under each sample of the track: 0 off bridges, the channel's depth in
// the middle of one, rising to 0 at its ends so each end rests on the bank.
std::vector<float> channelDepths(const RouteTrack& route) {
    const auto& samples = route.samples();
    std::vector<float> toEnd(samples.size(), 0.0f);
    float last = -1e9f;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (samples[i].stretch != StretchKind::Deck) last = samples[i].along;
        toEnd[i] = samples[i].along - last;
    }
    last = 1e9f;
    for (std::size_t i = samples.size(); i-- > 0;) {
        if (samples[i].stretch != StretchKind::Deck) last = samples[i].along;
        toEnd[i] = std::min(toEnd[i], last - samples[i].along);
    }
    std::vector<float> depths(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) depths[i] = kChannelDepth * smoothstep(0.0f, kAbutment, toEnd[i]);
    return depths;
}

// Exact distances out to `reach` from chords a few samples long (the track bends little over a
// chord); beyond that a chamfer sweep, whose few per cent of error the walls do not show.
std::vector<Nearest> nearestTrack(const TerrainGrid& grid, const RouteTrack& route, float reach) {
    constexpr std::size_t kChord = 4;  // samples per chord
    std::vector<Nearest> nearest(static_cast<std::size_t>(grid.rows * grid.columns));
    const auto& samples = route.samples();
    const Vec2 origin = grid.samplePoint(0, 0);
    for (std::size_t i = 0; i + 1 < samples.size(); i += kChord) {
        const std::size_t j = std::min(i + kChord, samples.size() - 1);
        const Vec2 a{samples[i].point.x, samples[i].point.z};
        const Vec2 b{samples[j].point.x, samples[j].point.z};
        const int c0 = std::max(0, static_cast<int>((std::min(a.x, b.x) - reach - origin.x) / grid.cellSize));
        const int c1 = std::min(grid.columns - 1, static_cast<int>((std::max(a.x, b.x) + reach - origin.x) / grid.cellSize) + 1);
        const int r0 = std::max(0, static_cast<int>((std::min(a.y, b.y) - reach - origin.y) / grid.cellSize));
        const int r1 = std::min(grid.rows - 1, static_cast<int>((std::max(a.y, b.y) + reach - origin.y) / grid.cellSize) + 1);
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                float t = 0.0f;
                const float d = distanceToSegment(grid.samplePoint(r, c), a, b, t);
                Nearest& n = nearest[static_cast<std::size_t>(r * grid.columns + c)];
                if (d >= n.distance) continue;
                n.distance = d;
                const std::size_t k = i + static_cast<std::size_t>(std::lround(t * static_cast<float>(j - i)));
                n.height = samples[k].point.y;
                n.sample = static_cast<int>(k);
            }
        }
    }
    // Beyond the reach, the land keeps the height of the nearest track (a chamfer sweep).
    auto relax = [&](int r, int c, int dr, int dc, float step) {
        if (r + dr < 0 || r + dr >= grid.rows || c + dc < 0 || c + dc >= grid.columns) return;
        Nearest& here = nearest[static_cast<std::size_t>(r * grid.columns + c)];
        const Nearest& there = nearest[static_cast<std::size_t>((r + dr) * grid.columns + c + dc)];
        if (there.sample >= 0 && there.distance + step < here.distance) {
            here = there;
            here.distance += step;
        }
    };
    const float straight = grid.cellSize;
    const float diagonal = grid.cellSize * 1.41421356f;
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.columns; ++c) {
            relax(r, c, -1, 0, straight);
            relax(r, c, 0, -1, straight);
            relax(r, c, -1, -1, diagonal);
            relax(r, c, -1, 1, diagonal);
        }
    for (int r = grid.rows - 1; r >= 0; --r)
        for (int c = grid.columns - 1; c >= 0; --c) {
            relax(r, c, 1, 0, straight);
            relax(r, c, 0, 1, straight);
            relax(r, c, 1, 1, diagonal);
            relax(r, c, 1, -1, diagonal);
        }
    return nearest;
}

}  // namespace

Vec2 TerrainGrid::samplePoint(int row, int column) const {
    return centre + Vec2((static_cast<float>(column) - static_cast<float>(columns - 1) * 0.5f) * cellSize,
                         (static_cast<float>(row) - static_cast<float>(rows - 1) * 0.5f) * cellSize);
}

float TerrainGrid::heightAt(Vec2 point) const {
    const Vec2 origin = samplePoint(0, 0);
    const float fc = std::clamp((point.x - origin.x) / cellSize, 0.0f, static_cast<float>(columns - 1) - 0.001f);
    const float fr = std::clamp((point.y - origin.y) / cellSize, 0.0f, static_cast<float>(rows - 1) - 0.001f);
    const int c = static_cast<int>(fc);
    const int r = static_cast<int>(fr);
    const float tx = fc - static_cast<float>(c);
    const float tz = fr - static_cast<float>(r);
    auto h = [&](int rr, int cc) { return heights[static_cast<std::size_t>(rr * columns + cc)]; };
    return glm::mix(glm::mix(h(r, c), h(r, c + 1), tx), glm::mix(h(r + 1, c), h(r + 1, c + 1), tx), tz);
}

float TerrainGrid::distanceAt(Vec2 point) const {
    const Vec2 origin = samplePoint(0, 0);
    const int c = std::clamp(static_cast<int>(std::lround((point.x - origin.x) / cellSize)), 0, columns - 1);
    const int r = std::clamp(static_cast<int>(std::lround((point.y - origin.y) / cellSize)), 0, rows - 1);
    return trackDistance[static_cast<std::size_t>(r * columns + c)];
}

float wallStart(TerrainForm form, float halfWidth) { return halfWidth + kVerge + profileOf(form).shoulder; }
float wallTop(TerrainForm form, float halfWidth) { return wallStart(form, halfWidth) + profileOf(form).wallRun; }

TerrainGrid shapeTerrain(const TerrainShape& shape, const RouteTrack& route) {
    const FormProfile& profile = profileOf(shape.form);
    float widest = 0.0f;
    Vec2 low{std::numeric_limits<float>::max()};
    Vec2 high{std::numeric_limits<float>::lowest()};
    TerrainGrid grid;
    grid.cellSize = kCell;
    grid.lowestTrack = std::numeric_limits<float>::max();
    for (const RouteSample& s : route.samples()) {
        widest = std::max(widest, s.width);
        low = glm::min(low, Vec2(s.point.x, s.point.z));
        high = glm::max(high, Vec2(s.point.x, s.point.z));
        grid.lowestTrack = std::min(grid.lowestTrack, s.point.y);
    }
    const float reach = wallStart(shape.form, widest * 0.5f) + 6.0f;
    const float extent = wallTop(shape.form, widest * 0.5f) + 4.0f + kMargin;
    low -= Vec2(extent);
    high += Vec2(extent);
    grid.columns = static_cast<int>(std::ceil((high.x - low.x) / kCell)) + 1;
    grid.rows = static_cast<int>(std::ceil((high.y - low.y) / kCell)) + 1;
    grid.centre = (low + high) * 0.5f;

    const std::vector<Nearest> nearest = nearestTrack(grid, route, reach);
    const std::vector<float> channel = channelDepths(route);
    const auto& samples = route.samples();
    const std::size_t count = static_cast<std::size_t>(grid.rows * grid.columns);
    grid.heights.assign(count, 0.0f);
    grid.playable.assign(count, 0);
    grid.trackDistance.assign(count, 0.0f);
    std::vector<float> wallness(count, 0.0f);
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns; ++c) {
            const std::size_t i = static_cast<std::size_t>(r * grid.columns + c);
            const Nearest& n = nearest[i];
            const RouteSample& s = samples[static_cast<std::size_t>(std::max(n.sample, 0))];
            const float half = s.width * 0.5f;
            const float verge = half + kVerge;
            const float wall0 = verge + profile.shoulder;
            const float shoulder = smoothstep(verge, wall0, n.distance);
            const float wall = profile.wallRun > 0.0f ? smoothstep(wall0, wall0 + profile.wallRun, n.distance) : 0.0f;
            const Vec2 p = grid.samplePoint(r, c);
            float h = n.height + shoulder * profile.shoulderRise + wall * shape.wallHeight;
            h += shoulder * shape.relief * hills(p) * (1.0f - 0.5f * wall);
            h += wall * 0.12f * shape.wallHeight * hills(p * 2.3f);  // rough rock faces
            h -= channel[static_cast<std::size_t>(std::max(n.sample, 0))] * (1.0f - wall);
            grid.heights[i] = h;
            wallness[i] = wall;
            grid.trackDistance[i] = n.distance;
            grid.playable[i] = n.distance < wall0 + profile.wallRun * 0.6f ? 1 : 0;
        }
    }
    grid.cells.resize(static_cast<std::size_t>((grid.rows - 1) * (grid.columns - 1)));
    for (int r = 0; r + 1 < grid.rows; ++r) {
        for (int c = 0; c + 1 < grid.columns; ++c) {
            // The cell takes the kind of its corner nearest the track.
            std::size_t best = static_cast<std::size_t>(r * grid.columns + c);
            for (const std::size_t corner : {best + 1, best + static_cast<std::size_t>(grid.columns),
                                             best + static_cast<std::size_t>(grid.columns) + 1})
                if (nearest[corner].distance < nearest[best].distance) best = corner;
            const Nearest& n = nearest[best];
            const RouteSample& s = samples[static_cast<std::size_t>(std::max(n.sample, 0))];
            SurfaceKind kind = SurfaceKind::Grass;
            if (n.distance <= s.width * 0.5f + 1.0f) kind = s.surface;
            else if (wallness[best] > 0.4f) kind = SurfaceKind::WetRock;
            grid.cells[static_cast<std::size_t>(r * (grid.columns - 1) + c)] = kind;
        }
    }
    return grid;
}
