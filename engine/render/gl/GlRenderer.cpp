#include "engine/render/gl/GlRenderer.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Bodies stay GLES 3.0 compatible; only the version line differs on a phone.
const char* const kHeader = "#version 330 core\nprecision mediump float;\n";

const char* const kMeshVertex = R"(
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

const char* const kMeshFragment = R"(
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

const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColor;
uniform vec2 uScreen;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

GLuint Compile(GLenum stage, const char* body, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* parts[2] = {kHeader, body};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("a shader did not compile: ") + log;
    glDeleteShader(shader);
    return 0;
}

GLuint Link(const char* vertex, const char* fragment, std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (vs == 0) return 0;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (fs == 0) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return program;
    char log[512] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("a shader program did not link: ") + log;
    glDeleteProgram(program);
    return 0;
}

struct UiVertex {
    float x, y;
    float r, g, b, a;
};

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error) {
    // Without a current context glGetString returns null.
    const GLubyte* version = glGetString(GL_VERSION);
    if (version == nullptr) {
        error = "no OpenGL context is current; open the window first";
        return nullptr;
    }
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    if (!renderer->Build(error)) return nullptr;
    return renderer;
}

bool GlRenderer::Build(std::string& error) {
    meshProgram_ = Link(kMeshVertex, kMeshFragment, error);
    if (meshProgram_ == 0) return false;
    uiProgram_ = Link(kUiVertex, kUiFragment, error);
    if (uiProgram_ == 0) return false;
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &uiVertexArray_);
    glGenBuffers(1, &uiVertexBuffer_);
    glBindVertexArray(uiVertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

GlRenderer::~GlRenderer() {
    for (auto& [id, mesh] : meshes_) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
    if (uiVertexArray_ != 0) glDeleteVertexArrays(1, &uiVertexArray_);
    if (uiVertexBuffer_ != 0) glDeleteBuffers(1, &uiVertexBuffer_);
    if (instanceBuffer_ != 0) glDeleteBuffers(1, &instanceBuffer_);
    if (meshProgram_ != 0) glDeleteProgram(meshProgram_);
    if (uiProgram_ != 0) glDeleteProgram(uiProgram_);
}

void GlRenderer::BeginFrame(int width, int height) {
    stats_ = {};
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    glViewport(0, 0, width_, height_);
}

const GlRenderer::GpuMesh& GlRenderer::Upload(const Mesh& mesh) {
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

void GlRenderer::DrawBatch(const engine::DrawBatch& batch) {
    if (!batch.mesh || batch.models.empty() || !batch.mesh->IsValid() || batch.mesh->indices.empty()) return;
    const GpuMesh& gpu = Upload(*batch.mesh);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.models.size() * sizeof(Matrix4)),
                 batch.models.data(), GL_STREAM_DRAW);
    const Color& c = batch.material.color;
    glUniform4f(glGetUniformLocation(meshProgram_, "uColor"), c.r, c.g, c.b, c.a);
    glBindVertexArray(gpu.vertexArray);
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.models.size()));
    ++stats_.drawCalls;
    stats_.instances += batch.models.size();
}

void GlRenderer::DrawScene(const SceneView& view, const std::vector<engine::DrawBatch>& batches) {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, view.clearColor.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (batches.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glUseProgram(meshProgram_);
    const Matrix4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(glGetUniformLocation(meshProgram_, "uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniform3f(glGetUniformLocation(meshProgram_, "uLightDirection"), view.lightDirection.x,
                view.lightDirection.y, view.lightDirection.z);
    glUniform3f(glGetUniformLocation(meshProgram_, "uLightColor"), view.lightColor.r, view.lightColor.g,
                view.lightColor.b);
    glUniform3f(glGetUniformLocation(meshProgram_, "uAmbient"), view.ambient.r, view.ambient.g,
                view.ambient.b);

    glDisable(GL_BLEND);
    for (const engine::DrawBatch& batch : batches) {
        if (!batch.material.transparent) DrawBatch(batch);
    }
    // Blended surfaces go over what is solid, and do not hide one another.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const engine::DrawBatch& batch : batches) {
        if (batch.material.transparent) DrawBatch(batch);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlRenderer::DrawUi(const std::vector<UiQuad>& quads) {
    if (quads.empty()) return;
    std::vector<UiVertex> vertices;
    vertices.reserve(quads.size() * 6);
    for (const UiQuad& q : quads) {
        const float x0 = q.rect.x, y0 = q.rect.y, x1 = q.rect.x + q.rect.width, y1 = q.rect.y + q.rect.height;
        const Color& c = q.color;
        for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}}) {
            vertices.push_back({x, y, c.r, c.g, c.b, c.a});
        }
    }
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(uiProgram_);
    glUniform2f(glGetUniformLocation(uiProgram_, "uScreen"), static_cast<float>(width_),
                static_cast<float>(height_));
    glBindVertexArray(uiVertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    // One draw per run of quads sharing a clip, so drawing order is kept.
    std::size_t first = 0;
    while (first < quads.size()) {
        std::size_t end = first + 1;
        while (end < quads.size() && quads[first].SharesClipWith(quads[end])) ++end;
        if (quads[first].clipped) {
            const Rect& clip = quads[first].clip;
            glEnable(GL_SCISSOR_TEST);
            const int x = static_cast<int>(std::floor(clip.x)), y = static_cast<int>(std::floor(clip.y));
            glScissor(x, y, std::max(0, static_cast<int>(std::ceil(clip.x + clip.width)) - x),
                      std::max(0, static_cast<int>(std::ceil(clip.y + clip.height)) - y));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first * 6), static_cast<GLsizei>((end - first) * 6));
        ++stats_.drawCalls;
        first = end;
    }
    stats_.uiQuads += quads.size();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlRenderer::EndFrame() { glFlush(); }

bool GlRenderer::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (width_ < 1 || height_ < 1) return false;
    width = width_;
    height = height_;
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    while (glGetError() != GL_NO_ERROR) {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
}

}  // namespace engine
