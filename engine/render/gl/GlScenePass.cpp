#include "engine/render/gl/GlScenePass.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

namespace engine {

namespace {

const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProjection;
out vec3 vNormal;
void main() {
    vNormal = transpose(inverse(mat3(aModel))) * aNormal;
    gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

const char* const kLitFragment = R"(
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 lit = uColor.rgb * (uAmbient + uLightColor * diffuse);
    fragColor = vec4(min(lit, vec3(1.0)), uColor.a);
}
)";

Vector3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

GlScenePass::~GlScenePass() {
    for (auto& [id, mesh] : meshes_) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
    if (instanceBuffer_ != 0) glDeleteBuffers(1, &instanceBuffer_);
}

bool GlScenePass::Build(std::string& error) {
    if (!litProgram_.Build(kLitVertex, kLitFragment, error)) return false;
    glGenBuffers(1, &instanceBuffer_);
    return true;
}

const GlScenePass::GpuMesh& GlScenePass::Upload(const Mesh& mesh) {
    auto found = meshes_.find(mesh.Id());
    if (found != meshes_.end()) return found->second;
    GpuMesh gpu;
    // Interleaved position, normal, uv.
    std::vector<float> vertices;
    vertices.reserve(mesh.positions.size() * 8);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vector3& p = mesh.positions[i];
        const Vector3& n = mesh.normals[i];
        const Vector2& uv = mesh.uvs[i];
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    // The per-copy model matrix: four vec4 columns, advancing once per instance.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(3 + column);
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                              reinterpret_cast<const void*>(column * sizeof(Vector4)));
        glVertexAttribDivisor(3 + column, 1);
    }
    glBindVertexArray(0);
    gpu.indexCount = static_cast<int>(mesh.indices.size());
    return meshes_.emplace(mesh.Id(), gpu).first->second;
}

void GlScenePass::DrawBatch(const engine::DrawBatch& batch, RenderStats& stats) {
    if (!batch.mesh || batch.models.empty() || !batch.mesh->IsValid() || batch.mesh->indices.empty()) return;
    const GpuMesh& gpu = Upload(*batch.mesh);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.models.size() * sizeof(Matrix4)),
                 batch.models.data(), GL_STREAM_DRAW);
    const Color& c = batch.material.color;
    litProgram_.Set("uColor", Vector4(c.r, c.g, c.b, c.a));
    glBindVertexArray(gpu.vertexArray);
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.models.size()));
    ++stats.drawCalls;
    stats.instances += batch.models.size();
}

void GlScenePass::Draw(const SceneView& view, const std::vector<engine::DrawBatch>& batches, RenderStats& stats) {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, view.clearColor.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (batches.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    litProgram_.Use();
    litProgram_.Set("uViewProjection", view.projection * view.view);
    litProgram_.Set("uLightDirection", view.lightDirection);
    litProgram_.Set("uLightColor", Rgb(view.lightColor));
    litProgram_.Set("uAmbient", Rgb(view.ambient));

    glDisable(GL_BLEND);
    for (const engine::DrawBatch& batch : batches) {
        if (!batch.material.transparent) DrawBatch(batch, stats);
    }
    // Blended surfaces go over what is solid, and do not hide one another.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const engine::DrawBatch& batch : batches) {
        if (batch.material.transparent) DrawBatch(batch, stats);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace engine
