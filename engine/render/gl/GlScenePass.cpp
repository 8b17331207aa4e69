/*
 * Draws batches of instanced meshes: first what is solid, then shadows, then what is blended, and
 * in a separate call an overlay that ignores depth. A mesh is uploaded when it is first drawn,
 * kept under its id, and freed once its source is gone or it has idled too long. The vertex arrays
 * all read their per-copy matrices and params from the same two buffers, which are refilled for
 * each batch just before its draw. Build must succeed before any drawing, because it makes those
 * buffers and the programs.
 */
#include "engine/render/gl/GlScenePass.h"

#include "engine/core/Log.h"
#include "engine/render/AntMesh.h"
#include "engine/render/BlobShadow.h"

#include "engine/render/gl/GlApi.h"

namespace engine {

namespace {

// Vertex attributes: 0 position, 1 normal, 2 uv, 3..6 the copy's model matrix, 7 and 8 its
// InstanceParams a and b.
constexpr GLuint kModelAttribute = 3;
constexpr GLuint kParamAttribute = 7;

// The normal goes through the inverse transpose of the model matrix, which keeps it perpendicular
// to the surface when a copy is scaled unevenly. The fragment shader normalizes it, so its length
// does not matter here.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec2 vGround;
void main() {
    vNormal = transpose(inverse(mat3(aModel))) * aNormal;
    vUv = aUv;
    vec4 world = aModel * vec4(aPosition, 1.0);
    vGround = world.xz;
    gl_Position = uViewProjection * world;
}
)";

// Ground variation is all from the world position, so a level's ground needs no texture: two
// octaves of value noise lay soil patches over the grass, a fine one shades it in tufts, and a
// sparse grid of cells each holds at most one pebble.
const char* const kLitFragment = R"(
precision highp float;
in vec3 vNormal;
in vec2 vUv;
in vec2 vGround;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uGroundVariation;
out vec4 fragColor;

float Hash(vec2 p) {
    p = fract(p * vec2(0.1031, 0.1030));
    p += dot(p, p.yx + 33.33);
    return fract((p.x + p.y) * p.x);
}
float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x),
               mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
vec3 Ground(vec3 grass, vec2 w) {
    float patches = 0.65 * Noise(w * 0.23) + 0.35 * Noise(w * 0.71 + 17.0);
    float soil = smoothstep(0.58, 0.68, patches);
    vec3 earth = vec3(0.62, 0.48, 0.32) * (0.85 + 0.3 * Noise(w * 2.3));
    float tufts = Noise(w * 3.1) * 0.6 + Noise(w * 9.0) * 0.4;
    vec3 tinted = grass * (0.8 + 0.35 * tufts) * mix(vec3(1.0), vec3(1.06, 1.0, 0.82), Noise(w * 0.5 + 5.0));
    vec3 color = mix(tinted, earth, soil);
    vec2 cell = floor(w * 2.5);
    vec2 inCell = fract(w * 2.5) - 0.5 - (vec2(Hash(cell + 3.1), Hash(cell + 7.7)) - 0.5) * 0.5;
    float radius = 0.07 + 0.07 * Hash(cell + 1.9);
    float pebble = step(0.9 - 0.25 * soil, Hash(cell)) * (1.0 - smoothstep(radius * 0.6, radius, length(inCell)));
    vec3 stone = vec3(0.72, 0.69, 0.64) * (0.8 + 0.4 * Hash(cell + 5.3));
    return mix(color, stone, pebble);
}

void main() {
    vec4 base = uColor * texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
    if (uGroundVariation > 0.0) base.rgb = mix(base.rgb, Ground(base.rgb, vGround), uGroundVariation);
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 lit = base.rgb * (uAmbient + uLightColor * diffuse);
    fragColor = vec4(min(lit, vec3(1.0)), base.a);
}
)";

// Reads the copy's params as a tint and, in the first number of the second vector, how strongly
// the surface fades along u.
const char* const kUnlitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aTint;
layout(location = 8) in vec4 aExtra;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vTint;
out float vFade;
void main() {
    vUv = aUv;
    vTint = aTint;
    vFade = clamp(aExtra.x, 0.0, 1.0);
    gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

const char* const kUnlitFragment = R"(
in vec2 vUv;
in vec4 vTint;
in float vFade;
uniform vec4 uColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 color = uColor * vTint * texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
    color.a *= mix(1.0, clamp(vUv.x, 0.0, 1.0), vFade);
    fragColor = color;
}
)";

// The ant: parts are tagged in uv (AntMesh), the pose comes per copy (AntMesh::Pack).
const char* const kAntVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aPoseA;  // runPhase, runAmount, strike, nibble
layout(location = 8) in vec4 aPoseB;  // hitFlash, death, scale, sink
uniform mat4 uViewProjection;
out vec3 vNormal;
out float vFlash;

const float kPi = 3.14159265;
const float kBodyHeight = 0.12;        // AntMesh::kBodyHeight
const vec3 kNeck = vec3(0.0, 0.125, 0.09);

vec3 RotateX(vec3 v, float a) {
    float c = cos(a), s = sin(a);
    return vec3(v.x, v.y * c - v.z * s, v.y * s + v.z * c);
}
vec3 RotateZ(vec3 v, float a) {
    float c = cos(a), s = sin(a);
    return vec3(v.x * c - v.y * s, v.x * s + v.y * c, v.z);
}

void main() {
    int part = int(aUv.x + 0.5);
    float along = aUv.y;
    float death = aPoseB.y;
    float run = aPoseA.y * (1.0 - death);  // the dead do not walk
    float strike = aPoseA.z;
    float nibble = aPoseA.w;
    float s = sin(aPoseA.x);
    float c = cos(aPoseA.x);
    vec3 p = aPosition;
    vec3 n = aNormal;

    if (part >= 10) {
        // Alternating tripods: front and rear left with middle right, and the other three half a
        // cycle behind.
        int leg = part - 10;
        float pace = (leg == 0 || leg == 2 || leg == 4) ? 1.0 : -1.0;
        p.z += 0.05 * run * along * s * pace;
        p.y += 0.03 * run * along * max(c * pace, 0.0);  // lifted while swinging forward
    }
    if (part == 4 || part == 5) {
        // A nibble closes the tips towards the middle; a strike opens them wide.
        p.x *= 1.0 - along * (0.8 * nibble - 0.5 * strike * (1.0 - nibble));
    }
    if (part >= 2 && part <= 5) {
        // The head with its antennae and mandibles dips about the neck and thrusts forward.
        if (nibble > 0.0) {
            p = kNeck + RotateX(p - kNeck, 0.45 * nibble);
            n = RotateX(n, 0.45 * nibble);
        }
        p.z += 0.07 * strike;
        p.y -= 0.02 * nibble;
    }
    // The body bobs twice a cycle (cos squared); the feet stay planted.
    float bob = 0.012 * run * c * c;
    p.y += part >= 10 ? bob * (1.0 - along) : bob;
    if (death > 0.0) {
        // Dying rolls it onto its back about the body's axis, which sinks as it flattens.
        vec3 axis = vec3(0.0, kBodyHeight, 0.0);
        p = axis + RotateZ(p - axis, kPi * death);
        n = RotateZ(n, kPi * death);
        p.y = mix(p.y, kBodyHeight * 0.6 + (p.y - kBodyHeight) * 0.5, death);
    }
    p *= aPoseB.z;
    p.y -= aPoseB.w;
    vNormal = mat3(aModel) * n;  // ants are scaled evenly
    vFlash = clamp(aPoseB.x, 0.0, 1.0);
    gl_Position = uViewProjection * aModel * vec4(p, 1.0);
}
)";

// The flash is mixed in after lighting and its clamp, so a flash of 1 is plain white even on the
// side away from the light. Alpha is left alone.
const char* const kAntFragment = R"(
in vec3 vNormal;
in float vFlash;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 lit = min(uColor.rgb * (uAmbient + uLightColor * diffuse), vec3(1.0));
    fragColor = vec4(mix(lit, vec3(1.0), vFlash), uColor.a);
}
)";

// A blob shadow: the quad (x and z in -1..1) laid flat just above where the ant stands, drawn out
// along its body and as large as its scale; the dead and the sunk leave none.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
layout(location = 8) in vec4 aPoseB;  // hitFlash, death, scale, sink
uniform mat4 uViewProjection;
out vec2 vAt;
out float vStrength;
void main() {
    vAt = aPosition.xz;
    // Sinking into the ground takes it away with the ant.
    vStrength = (1.0 - clamp(aPoseB.y, 0.0, 1.0)) * (1.0 - clamp(aPoseB.w / 0.12, 0.0, 1.0));
    vec3 forward = vec3(aModel[2].x, 0.0, aModel[2].z);
    float reach = max(length(forward), 1e-4);
    forward /= reach;
    vec3 side = vec3(forward.z, 0.0, -forward.x);
    float size = reach * aPoseB.z;
    vec3 world = aModel[3].xyz + (side * aPosition.x * 0.2 + forward * aPosition.z * 0.34) * size;
    world.y += 0.004;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// An object's blob: the quad already laid on the ground by the copy's model, its darkness and,
// for a box footprint, its half size and spread in metres in the copy's params.
const char* const kBlobVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aShadow;  // darkness, spread, half width, half length
uniform mat4 uViewProjection;
out vec2 vAt;
out float vStrength;
out vec3 vBox;
void main() {
    vStrength = aShadow.x;
    vBox = aShadow.yzw;
    // In metres from the middle for a box, so its edge fades over the same distance all round.
    vAt = aShadow.y > 0.0 ? aPosition.xz * (aShadow.zw + aShadow.y) : aPosition.xz;
    vec4 world = aModel * vec4(aPosition, 1.0);
    world.y += 0.004;
    gl_Position = uViewProjection * world;
}
)";

// With a spread, vAt is in metres and the fade runs over the distance outside the box. For half
// width 0.5, half length 1 and spread 0.2, a point at (0.6, 0) is 0.1 outside, halfway through the
// spread, and gets half the darkness. Taking the length of both excesses rounds the corners.
// Without a spread, vAt runs to 1 at the quad's edge and the blob is round.
const char* const kBlobFragment = R"(
in vec2 vAt;
in float vStrength;
in vec3 vBox;
out vec4 fragColor;
void main() {
    float fade;
    if (vBox.x > 0.0) {
        float outside = length(max(abs(vAt) - vBox.yz, 0.0));
        fade = 1.0 - smoothstep(0.0, vBox.x, outside);
    } else {
        fade = 1.0 - smoothstep(0.25, 1.0, length(vAt));
    }
    fragColor = vec4(0.0, 0.0, 0.0, fade * vStrength);
}
)";

// Full darkness reaches a quarter of the way out and is gone at the edge. At 0.625, the middle of
// that range, a live ant standing on the ground gets half of 0.38, so 0.19.
const char* const kShadowFragment = R"(
in vec2 vAt;
in float vStrength;
uniform float uShadowDarkness;
out vec4 fragColor;
void main() {
    float fade = 1.0 - smoothstep(0.25, 1.0, length(vAt));
    fragColor = vec4(0.0, 0.0, 0.0, uShadowDarkness * fade * vStrength);
}
)";
// Sent once in Build, since a program keeps its uniforms between uses.
constexpr float kAntShadowDarkness = 0.38f;

Vector3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

// The mesh entries hold bare GL names that nothing else deletes, so each is freed here by hand,
// with the context still current.
GlScenePass::~GlScenePass() {
    for (auto& [id, mesh] : meshes_) Free(mesh);
    if (modelBuffer_ != 0) glDeleteBuffers(1, &modelBuffer_);
    if (paramBuffer_ != 0) glDeleteBuffers(1, &paramBuffer_);
}

// Stops at the first program that fails, leaving its reason in `error`. The instance buffers are
// made last but must exist before any mesh is uploaded, as Upload ties each vertex array to their
// names.
bool GlScenePass::Build(GlslDialect dialect, std::string& error) {
    if (!litProgram_.Build(dialect, kLitVertex, kLitFragment, error)) return false;
    if (!unlitProgram_.Build(dialect, kUnlitVertex, kUnlitFragment, error)) return false;
    if (!antProgram_.Build(dialect, kAntVertex, kAntFragment, error)) return false;
    if (!shadowProgram_.Build(dialect, kShadowVertex, kShadowFragment, error)) return false;
    if (!blobProgram_.Build(dialect, kBlobVertex, kBlobFragment, error)) return false;
    shadowProgram_.Use();
    shadowProgram_.Set("uShadowDarkness", kAntShadowDarkness);
    // Only these two programs sample a texture. Unit 0 has to match the unit DrawBatch binds the
    // material's texture to.
    for (GlProgram* program : {&litProgram_, &unlitProgram_}) {
        program->Use();
        program->Set("uTexture", 0);
    }
    glUseProgram(0);
    // Stands in for a material without a texture: multiplying by white leaves the colour as it is,
    // so one shader serves both cases.
    white_.Resize(1, 1);
    white_.SetPixel(0, 0, 255, 255, 255, 255);
    glGenBuffers(1, &modelBuffer_);
    glGenBuffers(1, &paramBuffer_);
    return true;
}

// Resetting the entry to its defaults makes a second call harmless, since zero names are skipped.
void GlScenePass::Free(GpuMesh& gpu) {
    if (gpu.vertexArray != 0) glDeleteVertexArrays(1, &gpu.vertexArray);
    if (gpu.vertexBuffer != 0) glDeleteBuffers(1, &gpu.vertexBuffer);
    if (gpu.indexBuffer != 0) glDeleteBuffers(1, &gpu.indexBuffer);
    gpu = {};
}

// Finds the mesh's GPU copy by id, uploading it on first sight. The id is the whole key, so a mesh
// whose data changes under the same id goes on drawing its old upload while the entry lasts.
const GlScenePass::GpuMesh& GlScenePass::Prepare(const std::shared_ptr<const Mesh>& mesh) {
    auto found = meshes_.find(mesh->Id());
    if (found == meshes_.end()) {
        std::string problem;
        GpuMesh gpu;
        if (mesh->IsValid(&problem)) {
            gpu = Upload(*mesh);
        } else {
            // An invalid mesh gets an entry too, so it is checked and logged once rather than on
            // every draw while that entry lives.
            gpu.refused = true;
            Log::Error("A mesh of " + std::to_string(mesh->positions.size()) +
                       " vertices is not drawn: " + problem);
        }
        // A weak reference: the cache does not keep the mesh alive, and FreeIdle can see when its
        // last owner lets go.
        gpu.source = mesh;
        found = meshes_.emplace(mesh->Id(), gpu).first;
    }
    found->second.lastDrawnFrame = frame_;
    return found->second;
}

// Records the whole vertex layout in one vertex array, so a draw only has to bind that. Normals
// and uvs are read by the position's index, so the three lists must be equally long; Prepare calls
// this only for meshes that pass IsValid.
GlScenePass::GpuMesh GlScenePass::Upload(const Mesh& mesh) {
    ++uploads_;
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
    // Eight floats make 32 bytes a vertex: the position at byte 0, the normal at 12, the uv at 24.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    // The index buffer's binding is stored in the bound vertex array, so it must stay bound until
    // the array is released below.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    // Per copy, advancing once per instance: the model matrix as four vec4 columns, then the params.
    glBindBuffer(GL_ARRAY_BUFFER, modelBuffer_);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(kModelAttribute + column);
        // A mat4 attribute takes four locations in a row. Column 2, for instance, is attribute 5,
        // starting 32 bytes into each 64-byte matrix.
        glVertexAttribPointer(kModelAttribute + column, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                              reinterpret_cast<const void*>(column * sizeof(Vector4)));
        glVertexAttribDivisor(kModelAttribute + column, 1);
    }
    // An attribute pointer remembers the buffer bound when it is set, not its contents. DrawBatch
    // can therefore refill both buffers, even at another size, without touching any vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, paramBuffer_);
    for (GLuint half = 0; half < 2; ++half) {
        glEnableVertexAttribArray(kParamAttribute + half);
        glVertexAttribPointer(kParamAttribute + half, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceParams),
                              reinterpret_cast<const void*>(half * sizeof(Vector4)));
        glVertexAttribDivisor(kParamAttribute + half, 1);
    }
    // Released before anything else binds an index buffer, which would otherwise replace this
    // mesh's own.
    glBindVertexArray(0);
    gpu.indexCount = static_cast<int>(mesh.indices.size());
    return gpu;
}

// Runs at the end of Draw, when meshes drawn in this frame have an age of 0. One last drawn in
// frame 100 goes once frame_ passes 100 + kIdleFramesBeforeFree; if drawn again later, it is
// simply uploaded anew.
void GlScenePass::FreeIdle() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        GpuMesh& gpu = it->second;
        if (gpu.source.expired() || frame_ - gpu.lastDrawnFrame > kIdleFramesBeforeFree) {
            Free(gpu);
            // Erasing returns the next entry, so the loop advances here without stepping from an
            // erased one.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// Shadow batches get the blob program. The ants' own shadow program is not reachable from here;
// DrawAntShadows uses it directly.
GlProgram& GlScenePass::ProgramFor(BatchShading shading) {
    switch (shading) {
        case BatchShading::Unlit:
            return unlitProgram_;
        case BatchShading::Ant:
            return antProgram_;
        case BatchShading::Shadow:
            return blobProgram_;
        case BatchShading::Lit:
        default:
            return litProgram_;
    }
}

// Each program keeps its own uniforms, so a new view has to be written to all five. Draw and
// DrawOverlay both call this because their views differ.
void GlScenePass::SetFrameUniforms(const SceneView& view) {
    // Column vectors: a world position is multiplied by the view first, then by the projection.
    const Matrix4 viewProjection = view.projection * view.view;
    for (GlProgram* program : {&litProgram_, &unlitProgram_, &antProgram_, &shadowProgram_, &blobProgram_}) {
        program->Use();
        program->Set("uViewProjection", viewProjection);
        // These three have no lighting uniforms, so only the lit and ant programs go on.
        if (program == &unlitProgram_ || program == &shadowProgram_ || program == &blobProgram_) continue;
        program->Set("uLightDirection", view.lightDirection);
        program->Set("uLightColor", Rgb(view.lightColor));
        program->Set("uAmbient", Rgb(view.ambient));
    }
    current_ = &antProgram_;
}

// Draws all copies of one mesh in a single instanced call. Blending and depth state are the
// caller's to set; a batch without a mesh, copies or indices, or with a refused mesh, leaves the
// counters as they were.
void GlScenePass::DrawBatch(const engine::DrawBatch& batch, RenderStats& stats) {
    if (!batch.mesh || batch.models.empty()) return;
    const GpuMesh& gpu = Prepare(batch.mesh);
    if (gpu.refused || gpu.indexCount == 0) return;
    GlProgram& program = ProgramFor(batch.shading);
    if (current_ != &program) {
        program.Use();
        current_ = &program;
    }
    const std::size_t copies = batch.models.size();
    glBindBuffer(GL_ARRAY_BUFFER, modelBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(copies * sizeof(Matrix4)), batch.models.data(),
                 GL_STREAM_DRAW);
    // Every copy reads params, so a batch without them gets the defaults.
    const InstanceParams* params = batch.params.data();
    // The params are used only when there is exactly one per copy. With 3 models and 2 params, all
    // 3 copies get the defaults, not just the last. The list of defaults grows to the largest such
    // batch and is then reused.
    if (batch.params.size() != copies) {
        if (defaultParams_.size() < copies) defaultParams_.resize(copies);
        params = defaultParams_.data();
    }
    glBindBuffer(GL_ARRAY_BUFFER, paramBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(copies * sizeof(InstanceParams)), params,
                 GL_STREAM_DRAW);
    const Color& c = batch.material.color;
    program.Set("uColor", Vector4(c.r, c.g, c.b, c.a));
    // Sent for every lit batch, zero included, because the program would otherwise keep the value
    // of the batch before.
    if (batch.shading == BatchShading::Lit) program.Set("uGroundVariation", batch.material.groundVariation);
    if (batch.shading == BatchShading::Lit || batch.shading == BatchShading::Unlit) {
        textures_.Bind(batch.material.texture ? *batch.material.texture : white_, 0);
    }
    // Unlit surfaces are mostly markings lying on other surfaces, and shadows lie on the ground:
    // pull them forward so they win.
    const bool offset = batch.shading == BatchShading::Unlit || batch.shading == BatchShading::Shadow;
    if (offset) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Negative offsets bring the surface nearer in depth. At -2 a shadow still passes the
        // GL_LESS test over a solid marking at the same depth, which was itself drawn at -1.
        const float units = batch.shading == BatchShading::Shadow ? -2.0f : -1.0f;
        glPolygonOffset(units, units);
    }
    glBindVertexArray(gpu.vertexArray);
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(copies));
    // Switched off again so that the next lit batch is not shifted too.
    if (offset) glDisable(GL_POLYGON_OFFSET_FILL);
    ++stats.drawCalls;
    stats.instances += copies;
    // Goes by the ant mesh itself, not by the shading. The flag is up only during Draw, so ants in
    // an overlay cast no shadow.
    if (drawShadows_ && batch.mesh == AntMesh::Shared()) DrawAntShadows(copies, batch.material.transparent);
}

// Draws one blob per ant just drawn. Upload ties the blob mesh to the same instance buffers, so
// this works only before the next batch refills them. The shadow writes no depth: a solid surface
// beneath it drawn later would paint over it, so the ground's batch should come before solid ants.
void GlScenePass::DrawAntShadows(std::size_t copies, bool blended) {
    // The copies' matrices and poses are still in the instance buffers the ants were drawn from.
    const GpuMesh& gpu = Prepare(BlobShadow::SharedMesh());
    shadowProgram_.Use();
    current_ = &shadowProgram_;
    // Among solid batches blending is off and depth writes are on, so both are switched here and
    // put back below. Among blended ones the state is already right and must stay as it is for the
    // batches that follow.
    if (!blended) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2.0f, -2.0f);
    glBindVertexArray(gpu.vertexArray);
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(copies));
    glDisable(GL_POLYGON_OFFSET_FILL);
    if (!blended) {
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
}

// Clears the target and draws the scene over it. Without batches it still clears, counts the frame
// and frees idle meshes.
void GlScenePass::Draw(const SceneView& view, const std::vector<engine::DrawBatch>& batches,
                       RenderStats& stats) {
    ++frame_;
    // glClear obeys both the scissor box and the depth mask. A scissor left on would clear only
    // part of the screen, and a mask left off would keep the last frame's depth.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, view.clearColor.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!batches.empty()) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        SetFrameUniforms(view);
        drawShadows_ = true;
        glDisable(GL_BLEND);
        for (const engine::DrawBatch& batch : batches) {
            // A shadow batch has to be marked transparent to stay out of this loop, since the
            // shadow loop below goes by shading alone.
            if (!batch.material.transparent) DrawBatch(batch, stats);
        }
        // Blended surfaces go over what is solid, and do not hide one another; the shadows on the
        // ground go first, under everything blended.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const engine::DrawBatch& batch : batches) {
            if (batch.shading == BatchShading::Shadow) DrawBatch(batch, stats);
        }
        // Drawn in the list's own order with no sorting here, so overlapping blended surfaces rely
        // on the caller to put the farther ones first. The depth test is still on, so solid things
        // in front hide them.
        for (const engine::DrawBatch& batch : batches) {
            if (batch.material.transparent && batch.shading != BatchShading::Shadow) DrawBatch(batch, stats);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glBindVertexArray(0);
        glUseProgram(0);
        current_ = nullptr;
        drawShadows_ = false;
    }
    FreeIdle();
}

// Draws over whatever is on the target, without clearing. It does not advance frame_, so meshes
// drawn here count as used in the frame of the last Draw, and idle ones wait for the next Draw to
// be freed.
void GlScenePass::DrawOverlay(const SceneView& view, const std::vector<engine::DrawBatch>& batches,
                              RenderStats& stats) {
    if (batches.empty()) return;
    glDisable(GL_SCISSOR_TEST);
    // Without the depth test the batches cover the scene and one another purely in list order.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    SetFrameUniforms(view);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Every batch is blended here, whatever its material's transparent flag says.
    for (const engine::DrawBatch& batch : batches) DrawBatch(batch, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
    current_ = nullptr;
}

}  // namespace engine
