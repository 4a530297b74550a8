#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/engine_object.h"
#include "platform/engine/math.h"
#include "platform/engine/reflect.h"

namespace kerbside {

// Pixels made in code (the game ships no image files).
struct Texture {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// Shared between the renderers that use it, so painting a material paints them all.
class Material : public EngineObject {
public:
    explicit Material(std::string materialName, Color color = {})
        : name(std::move(materialName)), mainColor(color) {}
    std::string name;
    Color mainColor;
    std::shared_ptr<const Texture> mainTexture;
    Color emission{0, 0, 0, 1};
};

// Meshes are made in code from a few shapes.
enum class MeshShape { Box, Cylinder, Sphere, Plane, Wheel };

class MeshRenderer : public Component {
    KERBSIDE_TYPE(MeshRenderer)
public:
    MeshShape shape = MeshShape::Box;
    Vec3 size{1, 1, 1};
    bool enabled = true;
    std::shared_ptr<Material> material;
};

class Light : public Component {
    KERBSIDE_TYPE(Light)
public:
    enum class Kind { Directional, Point, Spot };
    Kind kind = Kind::Point;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;
    bool enabled = true;
};

// Rain or snow falling around the camera while its object is active.
class Precipitation : public Component {
    KERBSIDE_TYPE(Precipitation)
public:
    enum class Kind { Rain, Snow };
    Kind kind = Kind::Rain;
    float density = 1;  // share of the renderer's particles
    bool enabled = true;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class Camera : public Component {
    KERBSIDE_TYPE(Camera)
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    // Pixels from the bottom left, and the depth in front of the camera (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;
};

KERBSIDE_ENUM_RANGE(Precipitation::Kind, Rain, Snow);

}  // namespace kerbside
