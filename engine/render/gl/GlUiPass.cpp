/*
 * Turns UI quads into triangles in a single vertex buffer, refilled by every draw, and issues them
 * in runs that share GL state. Build has to succeed first, as it makes the program and the vertex
 * layout that drawing relies on. Each quad becomes six vertices in submission order, so a quad's
 * index times six finds it in the buffer. Colour and pie cut travel with the vertices, while clip
 * and texture are set between runs.
 */
#include "engine/render/gl/GlUiPass.h"

#include "engine/render/gl/GlTextureCache.h"

#include "engine/render/gl/GlApi.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Maps pixels to clip space: on a screen 800 wide, x = 200 gives 200 / 800 * 2 - 1 = -0.5. There
// is no flip, so y counts up from the bottom.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec3 aRadial;
uniform vec2 uScreen;
out vec4 vColor;
out vec2 vUv;
out vec2 vLocal;
out vec3 vRadial;
void main() {
    vColor = aColor;
    vUv = aUv;
    vLocal = aLocal;
    vRadial = aRadial;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The sweep is how far a pixel lies from the origin in the turning direction, wrapped to one turn.
// With the origin at the top and clockwise turning, a pixel straight to the right gives a quarter
// turn and is kept from a fill of 0.25 up. Fill 0 needs its own test, because a sweep of exactly 0
// would pass the other one.
const char* const kUiFragment = R"(
in vec4 vColor;
in vec2 vUv;
in vec2 vLocal;
in vec3 vRadial;
uniform sampler2D uTexture;
uniform int uTextured;
out vec4 fragColor;
const float kTurn = 6.2831853;
void main() {
    // vRadial: the fill (negative for none), the origin's angle, +1 clockwise or -1.
    if (vRadial.x >= 0.0) {
        vec2 d = vLocal - vec2(0.5);
        float sweep = mod(vRadial.z * (vRadial.y - atan(d.y, d.x)), kTurn);
        if (vRadial.x <= 0.0 || sweep > vRadial.x * kTurn) discard;
    }
    fragColor = uTextured != 0 ? texture(uTexture, vUv) * vColor : vColor;
}
)";

// Thirteen packed floats; their order must match the attribute offsets set in Build.
struct UiVertex {
    float x, y;
    float r, g, b, a;
    float u, v;
    float localX, localY;              // 0..1 across the quad, from its bottom-left
    float fill, originAngle, turning;  // the pie cut, see the fragment shader
};

// Where each radial origin points, as an angle from +x counter-clockwise.
float OriginAngle(int origin) {
    constexpr float kQuarter = 1.5707963f;
    switch (origin) {
        case 1:
            return 0.0f;
        case 2:
            return kQuarter;
        case 3:
            return 2.0f * kQuarter;
        // Every other value, 0 included, starts at the bottom.
        default:
            return -kQuarter;
    }
}

void AddQuad(std::vector<UiVertex>& vertices, const UiQuad& q) {
    const float x0 = q.rect.x, y0 = q.rect.y, x1 = q.rect.x + q.rect.width, y1 = q.rect.y + q.rect.height;
    // uv rows run from the texture's top, screen rows from the bottom.
    const float u0 = q.uv.x, u1 = q.uv.x + q.uv.width, vTop = q.uv.y, vBottom = q.uv.y + q.uv.height;
    const Color& c = q.color;
    const float fill = q.radialFill, origin = OriginAngle(q.radialOrigin),
                turning = q.radialClockwise ? 1.0f : -1.0f;
    const UiVertex corners[4] = {{x0, y0, c.r, c.g, c.b, c.a, u0, vBottom, 0, 0, fill, origin, turning},
                                 {x1, y0, c.r, c.g, c.b, c.a, u1, vBottom, 1, 0, fill, origin, turning},
                                 {x1, y1, c.r, c.g, c.b, c.a, u1, vTop, 1, 1, fill, origin, turning},
                                 {x0, y1, c.r, c.g, c.b, c.a, u0, vTop, 0, 1, fill, origin, turning}};
    // The corners run counter-clockwise from the bottom-left, and both triangles share the
    // diagonal from 0 to 2.
    for (int i : {0, 1, 2, 0, 2, 3}) vertices.push_back(corners[i]);
}

}  // namespace

GlUiPass::~GlUiPass() {
    // The names are still 0 if Build never ran or its program failed.
    if (vertexArray_ != 0) glDeleteVertexArrays(1, &vertexArray_);
    if (vertexBuffer_ != 0) glDeleteBuffers(1, &vertexBuffer_);
}

bool GlUiPass::Build(GlslDialect dialect, std::string& error) {
    if (!program_.Build(dialect, kUiVertex, kUiFragment, error)) return false;
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    // The buffer must be bound before the attribute pointers are set, since each pointer records
    // the buffer bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(8 * sizeof(float)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(10 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

void GlUiPass::ApplyClip(const UiQuad& quad) const {
    if (!quad.clipped) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Rect& clip = quad.clip;
    glEnable(GL_SCISSOR_TEST);
    // Rounds outward to whole pixels so partly covered ones stay: x = 10.4 with width 5.2 becomes
    // 10 to 16, a width of 6. The clamp to 0 matters because glScissor rejects negative sizes.
    const int x = static_cast<int>(std::floor(clip.x)), y = static_cast<int>(std::floor(clip.y));
    glScissor(x, y, std::max(0, static_cast<int>(std::ceil(clip.x + clip.width)) - x),
              std::max(0, static_cast<int>(std::ceil(clip.y + clip.height)) - y));
}

void GlUiPass::Draw(std::span<const UiQuad> quads, int width, int height, GlTextureCache& textures,
                    RenderStats& stats) {
    if (quads.empty()) return;
    std::vector<UiVertex> vertices;
    vertices.reserve(quads.size() * 6);
    for (const UiQuad& q : quads) AddQuad(vertices, q);
    // Later quads cover earlier ones by order alone, so depth must not reject them.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    program_.Set("uScreen", Vector2(static_cast<float>(width), static_cast<float>(height)));
    program_.Set("uTexture", 0);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    // One draw per run of quads drawn alike, so drawing order is kept.
    std::size_t first = 0;
    // Each quad is compared with the first of its run. If quads 0 to 2 match and 3 differs, the
    // first draw takes 18 vertices and the next begins at vertex 18.
    while (first < quads.size()) {
        std::size_t end = first + 1;
        while (end < quads.size() && quads[first].DrawsWith(quads[end])) ++end;
        ApplyClip(quads[first]);
        const Texture* texture = quads[first].texture;
        program_.Set("uTextured", texture != nullptr ? 1 : 0);
        if (texture != nullptr) textures.Bind(*texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first * 6), static_cast<GLsizei>((end - first) * 6));
        ++stats.drawCalls;
        first = end;
    }
    stats.uiQuads += quads.size();
    // A scissor left on would also cut later draws and clears.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace engine
