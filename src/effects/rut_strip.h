#pragma once
// The ruts a truck's tyres cut in mud, as one mesh in world space: a ring of rut segments, each a
// short groove (dark and wet in the middle, softening to nothing at its edges) from where the tyre
// was to where it is. The ring is made once; when it is full the newest segment takes the place
// of the oldest, and the oldest fade out before they go, so a level keeps its ruts in bounded
// memory. Adding a segment writes its vertices in place and counts a change of the mesh.

#include <memory>

#include "platform/math.h"
#include "platform/render.h"

class RutStrip {
public:
    // Where a rut's edge crosses its track: its left rim, its middle and its right rim.
    struct Edge {
        Vec3 left{0.0f};
        Vec3 middle{0.0f};
        Vec3 right{0.0f};
    };

    static constexpr int kVerticesPerSegment = 6;  // an edge at each end
    static constexpr int kIndicesPerSegment = 12;  // two triangles either side of the middle

    // `segments` in the ring; the oldest `fadingSegments` of a full ring fade out; ruts `width` wide (metres).
    RutStrip(int segments, int fadingSegments, float width);

    // The edge across a rut at `point` whose track runs along `direction` (level, any length).
    Edge edgeAt(Vec3 point, Vec3 direction) const;
    // A segment from `from` to `to`: the newest, in place of the oldest once the ring is full.
    void add(const Edge& from, const Edge& to);

    int capacity() const { return capacity_; }
    int count() const { return count_; }
    // How strongly segment `age` (0 the newest) shows, 0 to 1; 0 for one not made.
    float strength(int age) const;
    // The slot in the ring holding segment `age` (0 the newest); its vertices start at slot x 6.
    int slotOf(int age) const;
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }

private:
    static Vec3 groundNormal(const Edge& from, const Edge& to);
    void write(int slot, const Edge& from, const Edge& to);
    void shade(int slot, float strength);
    void shadeOldest();

    int capacity_;
    int fading_;
    float halfWidth_;
    int next_ = 0;   // the slot the next segment goes in
    int count_ = 0;  // segments made, up to capacity_
    bool bounded_ = false;  // the mesh's bounds hold a segment
    std::shared_ptr<Mesh> mesh_;
};
