#pragma once
// One per wheel: while the wheel spins forwards in mud on the ground, lumps of mud (copies of
// MyCamur) appear at random points of the path through Cizgi, one per 0.2 s at most, until the
// clod container (this object's first child) holds 20. A switch of the scene (Starts) also pins
// vertex 10 of myMeshf's mesh to the height Farest below the object, every frame.

#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"

class GameObject;
class MeshRenderer;
class Transform;
class WheelCollider;
struct Mesh;

class TekerScripti : public Behaviour {
public:
    static constexpr int kMostClods = 20;      // children of the container, pieces included
    static constexpr float kLeastRpm = 10.0f;  // strictly faster, forwards, to throw clods
    static constexpr float kEmitSeconds = 0.2f;

    std::vector<Transform*> Cizgi;  // the clod path's control points, in order
    GameObject* MyCamur = nullptr;  // the clod template
    WheelCollider* myWheel = nullptr;
    bool inMud = false;
    float Offset = 0.0f;            // half-width of a clod's random shift along the container's z
    MeshRenderer* myMeshf = nullptr;
    float Farest = 0.0f;
    bool Starts = false;

    void start() override;
    void update() override;

private:
    Routine Uretici();
    void pinVertex();

    bool Uret = false;
    Mesh* myMesh = nullptr;
    std::vector<Vec3> vertexs;
    std::vector<Vec3>* vertexsS = nullptr;  // the same list as vertexs
    [[maybe_unused]] Vec3 heading{0.0f};
    [[maybe_unused]] float dot = 0.0f;
    std::vector<Vec3> pathPoints_;  // Cizgi's world positions, gathered for each clod
};
