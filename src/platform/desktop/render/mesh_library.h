#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/desktop/render/gl.h"
#include "platform/engine/render_components.h"

namespace kerbside {

class Terrain;

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};

struct MeshVertex {
    float px, py, pz, nx, ny, nz, u, v;
    float r = 1, g = 1, b = 1;  // the shade a mesh made in code bakes in
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

// The unit shapes every mesh renderer draws, made in code, plus one mesh per terrain. Each VAO
// also reads per-instance model matrices from the shared instance buffer.
class MeshLibrary {
public:
    MeshLibrary();
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    const GpuMesh& Shape(MeshShape shape) const { return shapes_[size_t(shape)]; }
    const GpuMesh& ForTerrain(const Terrain& terrain);
    void ForgetTerrainsExcept(const std::vector<const Terrain*>& live);
    // A mesh made in code, uploaded the first time it is drawn; an empty one for a bad mesh.
    const GpuMesh& ForMesh(const std::shared_ptr<const Mesh>& mesh);
    // Lets go of the meshes no renderer holds any more.
    void ReleaseUnusedMeshes();
    GLuint InstanceBuffer() const { return instanceBuffer_; }

    static MeshData BuildShape(MeshShape shape);
    static MeshData BuildTerrain(const Terrain& terrain);
    // The mesh as the GPU takes it; empty when an index points outside its vertices.
    static MeshData FromMesh(const Mesh& mesh);

private:
    GpuMesh Upload(const MeshData& data);
    void Release(GpuMesh& mesh);

    GLuint instanceBuffer_ = 0;
    std::array<GpuMesh, 6> shapes_{};
    std::unordered_map<const Terrain*, GpuMesh> terrains_;
    // By the mesh's identity, as the renderer keeps textures: see Renderer::State::textures.
    std::map<std::weak_ptr<const Mesh>, GpuMesh, std::owner_less<>> custom_;
};

}  // namespace kerbside
