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
    // Where the texture's coordinates come from.
    enum class Mapping {
        Mesh,   // the mesh's own
        World,  // the world position seen along the face's main axis: one repeat per textureScale
                // metres, whatever the piece's size, so a long road and a short one match
        // A building's walls and roof, by storey: the texture is three bands of equal height, from
        // its first row: the ground storey, an upper storey (repeated up the wall), the roof (on
        // faces that look up). A band spans textureScale metres along the wall and storeyHeight up.
        Facade,
    };
    // How it is drawn.
    enum class Blend {
        Opaque,
        Alpha,   // over what is behind it, by the colour's and texture's alpha, after the solids
        Shadow,  // as Alpha; a blob the renderer leaves out where its shadow map reaches
    };

    explicit Material(std::string materialName, Color color = {})
        : name(std::move(materialName)), mainColor(color) {}
    std::string name;
    Color mainColor;
    std::shared_ptr<const Texture> mainTexture;
    Color emission{0, 0, 0, 1};
    // Added as the scene darkens to night, where the texture's alpha is high (everywhere without a
    // texture): windows lit in the evening. An Opaque material's alpha is only this mask.
    Color nightEmission{0, 0, 0, 1};
    Mapping mapping = Mapping::Mesh;
    float textureScale = 1;  // metres per repeat, World and Facade
    float storeyHeight = 3.2f;
    Blend blend = Blend::Opaque;
};

// A mesh made in code, for shapes the unit shapes cannot give (a car's body, a rim). Its
// vertices are in the object's frame before MeshRenderer::size scales them; `shade` multiplies the
// lit colour per vertex (baked ambient occlusion, or a tint). Shared and never changed once made:
// the renderer keeps one GPU copy per mesh while any renderer holds it.
struct Mesh {
    struct Vertex {
        Vec3 position;
        Vec3 normal;
        float u = 0, v = 0;
        Color shade{1, 1, 1, 1};
    };
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside
};

// Meshes are made in code from a few shapes, or given whole (Custom, drawing `mesh`).
enum class MeshShape { Box, Cylinder, Sphere, Plane, Wheel, Custom };

class MeshRenderer : public Component {
    KERBSIDE_TYPE(MeshRenderer)
public:
    MeshShape shape = MeshShape::Box;
    Vec3 size{1, 1, 1};
    bool enabled = true;
    std::shared_ptr<Material> material;
    std::shared_ptr<const Mesh> mesh;  // drawn when shape is Custom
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
