/*
 * Builds geometry on the CPU as MeshData and uploads it into vertex array objects ready for
 * instanced drawing. The static builders make no GL calls; Upload and Release own the GL side.
 * Unit shapes are uploaded once in the constructor, while terrains and custom meshes are uploaded
 * on first request and cached until ForgetTerrainsExcept or ReleaseUnusedMeshes drops them. The
 * instance buffer has to exist before any upload, because each vertex array records it.
 */
#include "platform/desktop/render/mesh_library.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/terrain.h"

namespace kerbside {

namespace {

constexpr int kRoundSegments = 16;

// The corners go round the edge in order, and the triangles share the diagonal from a to c. The
// normal is taken as given, so it has to agree with the corners. Indices start at the current
// vertex count, which lets several quads share one MeshData.
void AddQuad(MeshData& d, Vec3 a, Vec3 b, Vec3 c, Vec3 e, Vec3 n) {
    uint32_t base = uint32_t(d.vertices.size());
    d.vertices.push_back({a.x, a.y, a.z, n.x, n.y, n.z, 0, 0});
    d.vertices.push_back({b.x, b.y, b.z, n.x, n.y, n.z, 1, 0});
    d.vertices.push_back({c.x, c.y, c.z, n.x, n.y, n.z, 1, 1});
    d.vertices.push_back({e.x, e.y, e.z, n.x, n.y, n.z, 0, 1});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) d.indices.push_back(base + i);
}

// Uses 24 vertices, not 8: faces that meet at a corner need different normals and texture
// coordinates there.
MeshData Box() {
    MeshData d;
    const float h = 0.5f;
    // Each face seen from outside, corners counter-clockwise in the game's left-handed frame.
    AddQuad(d, {h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, {1, 0, 0});
    AddQuad(d, {-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-1, 0, 0});
    AddQuad(d, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});
    AddQuad(d, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});
    AddQuad(d, {h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});
    AddQuad(d, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});
    return d;
}

MeshData Plane() {
    MeshData d;
    AddQuad(d, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0});
    return d;
}

// A cylinder along `axis` (0 = x, 1 = y) of radius 0.5 and length 1, with caps.
MeshData Cylinder(int axis) {
    MeshData d;
    auto place = [axis](float along, float c, float s) -> Vec3 {
        return axis == 1 ? Vec3{c, along, s} : Vec3{along, c, s};
    };
    auto normal = [axis](float c, float s) -> Vec3 { return axis == 1 ? Vec3{c, 0, s} : Vec3{0, c, s}; };
    // Runs to 16 inclusive: the last pair lies where the first does but has u = 1 instead of 0.
    // Sharing the first pair would squeeze the whole texture backwards into the last segment.
    for (int i = 0; i <= kRoundSegments; ++i) {
        float a = 2 * kPi * float(i) / kRoundSegments;
        float c = std::cos(a), s = std::sin(a);
        Vec3 n = normal(c, s);
        Vec3 lo = place(-0.5f, 0.5f * c, 0.5f * s), hi = place(0.5f, 0.5f * c, 0.5f * s);
        float u = float(i) / kRoundSegments;
        d.vertices.push_back({lo.x, lo.y, lo.z, n.x, n.y, n.z, u, 0});
        d.vertices.push_back({hi.x, hi.y, hi.z, n.x, n.y, n.z, u, 1});
    }
    for (uint32_t i = 0; i < uint32_t(kRoundSegments); ++i) {
        // Segment i uses the pair 2i, 2i + 1 and the next pair; segment 15 ends at vertex 33, the
        // last of the 34 side vertices.
        uint32_t a = 2 * i;
        for (uint32_t k : {a, a + 2, a + 1, a + 1, a + 2, a + 3}) d.indices.push_back(k);
    }
    // The caps cannot reuse the side's rim vertices, whose normals point outwards from the axis;
    // these point along it.
    for (int end = 0; end < 2; ++end) {
        float along = end ? 0.5f : -0.5f;
        Vec3 n = axis == 1 ? Vec3{0, along * 2, 0} : Vec3{along * 2, 0, 0};
        uint32_t centre = uint32_t(d.vertices.size());
        Vec3 cp = place(along, 0, 0);
        d.vertices.push_back({cp.x, cp.y, cp.z, n.x, n.y, n.z, 0.5f, 0.5f});
        for (int i = 0; i <= kRoundSegments; ++i) {
            float a = 2 * kPi * float(i) / kRoundSegments;
            Vec3 p = place(along, 0.5f * std::cos(a), 0.5f * std::sin(a));
            d.vertices.push_back(
                {p.x, p.y, p.z, n.x, n.y, n.z, 0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        for (uint32_t i = 0; i < uint32_t(kRoundSegments); ++i) {
            uint32_t a = centre + 1 + i, b = a + 1;
            if (end)
                d.indices.insert(d.indices.end(), {centre, a, b});
            else
                d.indices.insert(d.indices.end(), {centre, b, a});
        }
    }
    return d;
}

// The normal is the unit direction from the centre, and half of it is the position. Each pole is a
// row of 13 vertices at practically one point, so one triangle of each quad touching a pole has no
// area.
MeshData Sphere() {
    MeshData d;
    const int rings = 8, segments = 12;
    for (int r = 0; r <= rings; ++r) {
        float phi = kPi * float(r) / rings;
        for (int s = 0; s <= segments; ++s) {
            float theta = 2 * kPi * float(s) / segments;
            Vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            d.vertices.push_back(
                {n.x * 0.5f, n.y * 0.5f, n.z * 0.5f, n.x, n.y, n.z, float(s) / segments, float(r) / rings});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // A row holds 13 vertices: ring 1, segment 2 gives a = 15 and, one row down, b = 28.
            uint32_t a = uint32_t(r * (segments + 1) + s), b = a + uint32_t(segments + 1);
            d.indices.insert(d.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    return d;
}

}  // namespace

MeshData MeshLibrary::BuildShape(MeshShape shape) {
    switch (shape) {
        case MeshShape::Box:
            return Box();
        case MeshShape::Cylinder:
            return Cylinder(1);
        case MeshShape::Sphere:
            return Sphere();
        case MeshShape::Plane:
            return Plane();
        case MeshShape::Wheel:
            return Cylinder(0);
        case MeshShape::Custom:
            break;  // each brings its own
    }
    return Box();
}

MeshData MeshLibrary::BuildTerrain(const Terrain& t) {
    MeshData d;
    // Fewer than two points either way make no cell, and a short height list would be read past
    // its end. Both give an empty mesh.
    if (t.columns < 2 || t.rows < 2 || t.heights.size() < size_t(t.columns * t.rows)) return d;
    auto h = [&](int x, int z) {
        // Clamping lets the normals ask for neighbours beyond the border; there the border point
        // stands in for the neighbour.
        x = std::clamp(x, 0, t.columns - 1);
        z = std::clamp(z, 0, t.rows - 1);
        return t.heights[size_t(z * t.columns + x)];
    };
    const float x0 = -t.Width() / 2, z0 = -t.Depth() / 2;
    for (int z = 0; z < t.rows; ++z)
        for (int x = 0; x < t.columns; ++x) {
            // The slope is taken across two cells. With a cell size of 1, heights 1 to the left
            // and 3 to the right and no slope in z, the vector is (-2, 2, 0): it leans 45 degrees
            // away from the rise.
            Vec3 n = Vec3{h(x - 1, z) - h(x + 1, z), 2 * t.cellSize, h(x, z - 1) - h(x, z + 1)}.Normalized();
            d.vertices.push_back({x0 + float(x) * t.cellSize, h(x, z), z0 + float(z) * t.cellSize, n.x, n.y,
                                  n.z, float(x) * 0.25f, float(z) * 0.25f});
        }
    for (int z = 0; z + 1 < t.rows; ++z)
        for (int x = 0; x + 1 < t.columns; ++x) {
            // The four corners of one cell. With 5 columns, x = 1 and z = 2 give a = 11, b = 12, c
            // = 16 and e = 17.
            uint32_t a = uint32_t(z * t.columns + x), b = a + 1, c = a + uint32_t(t.columns), e = c + 1;
            d.indices.insert(d.indices.end(), {a, c, b, b, c, e});
        }
    return d;
}

MeshData MeshLibrary::FromMesh(const Mesh& mesh) {
    MeshData d;
    // Every index is checked before anything is copied, so a bad mesh comes back empty, never half
    // filled.
    for (uint32_t i : mesh.indices)
        if (i >= mesh.vertices.size()) return d;
    d.vertices.reserve(mesh.vertices.size());
    for (const Mesh::Vertex& v : mesh.vertices)
        d.vertices.push_back({v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z, v.u,
                              v.v, v.shade.r, v.shade.g, v.shade.b});
    d.indices = mesh.indices;
    // Drops an unfinished last triangle: 8 indices become 6.
    d.indices.resize(d.indices.size() / 3 * 3);
    return d;
}

MeshLibrary::MeshLibrary() {
    // Must come before the uploads below, which tie each vertex array to this buffer's name.
    glGenBuffers(1, &instanceBuffer_);
    for (int s = 0; s < int(MeshShape::Custom); ++s) shapes_[size_t(s)] = Upload(BuildShape(MeshShape(s)));
}

// The GL context has to be current still when this runs.
MeshLibrary::~MeshLibrary() {
    for (auto& mesh : shapes_) Release(mesh);
    for (auto& [terrain, mesh] : terrains_) Release(mesh);
    for (auto& [source, mesh] : custom_) Release(mesh);
    glDeleteBuffers(1, &instanceBuffer_);
}

// Cached by address: later changes to the heights do not show until the entry is forgotten. The
// returned reference survives further insertions but not the removal of its entry.
const GpuMesh& MeshLibrary::ForTerrain(const Terrain& terrain) {
    auto it = terrains_.find(&terrain);
    if (it == terrains_.end()) it = terrains_.emplace(&terrain, Upload(BuildTerrain(terrain))).first;
    return it->second;
}

// Call this before a destroyed terrain's address can be used again, or a new terrain there would
// get the old mesh. The stored pointers are only compared, never followed.
void MeshLibrary::ForgetTerrainsExcept(const std::vector<const Terrain*>& live) {
    for (auto it = terrains_.begin(); it != terrains_.end();) {
        if (std::find(live.begin(), live.end(), it->first) == live.end()) {
            Release(it->second);
            it = terrains_.erase(it);
        } else {
            ++it;
        }
    }
}

// The weak key does not keep the mesh alive, and owner ordering still works once it has expired,
// so the entry can be found and removed. The mesh must not be null: a miss reads through it.
const GpuMesh& MeshLibrary::ForMesh(const std::shared_ptr<const Mesh>& mesh) {
    auto it = custom_.find(mesh);
    if (it == custom_.end()) it = custom_.emplace(mesh, Upload(FromMesh(*mesh))).first;
    return it->second;
}

void MeshLibrary::ReleaseUnusedMeshes() {
    for (auto it = custom_.begin(); it != custom_.end();) {
        if (it->first.expired()) {
            Release(it->second);
            it = custom_.erase(it);
        } else {
            ++it;
        }
    }
}

GpuMesh MeshLibrary::Upload(const MeshData& data) {
    GpuMesh mesh;
    glGenVertexArrays(1, &mesh.vao);
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    // The offsets follow MeshVertex: position at float 0, normal at 3, texture coordinates at 6,
    // shade at 8. The shade sits at location 7 because the instance matrix takes 3 to 6.
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));

    // An attribute pointer captures the buffer bound at that moment, hence the rebinding here. The
    // matrix goes in as four columns 16 bytes apart, and a divisor of 1 moves on once per instance
    // instead of per vertex.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (int i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(GLuint(3 + i));
        glVertexAttribPointer(GLuint(3 + i), 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                              reinterpret_cast<void*>(size_t(i) * 4 * sizeof(float)));
        glVertexAttribDivisor(GLuint(3 + i), 1);
    }

    glGenBuffers(1, &mesh.ibo);
    // The index buffer binding is part of the vertex array's state, so it is made while that array
    // is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    mesh.indexCount = GLsizei(data.indices.size());
    glBindVertexArray(0);
    return mesh;
}

// Clearing the names makes a second release harmless.
void MeshLibrary::Release(GpuMesh& mesh) {
    if (mesh.vao) glDeleteVertexArrays(1, &mesh.vao);
    if (mesh.vbo) glDeleteBuffers(1, &mesh.vbo);
    if (mesh.ibo) glDeleteBuffers(1, &mesh.ibo);
    mesh = {};
}

}  // namespace kerbside
