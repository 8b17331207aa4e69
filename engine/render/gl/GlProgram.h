#pragma once

#include "engine/math/MathTypes.h"
#include "engine/render/gl/GlslHeader.h"

#include <string>
#include <unordered_map>

namespace engine {

// A linked GL shader program and its uniforms, looked up once by name. Shader bodies stay
// GLSL ES 3.00 compatible; only the header in front of them differs in the browser (GlslHeader).
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links the two bodies behind the dialect's header; false with a one-line reason
    // in `error`.
    bool Build(GlslDialect dialect, const char* vertexBody, const char* fragmentBody, std::string& error);
    void Use() const;
    unsigned Id() const { return program_; }

    void Set(const char* name, float value);
    void Set(const char* name, int value);
    void Set(const char* name, const Vector2& value);
    void Set(const char* name, const Vector3& value);
    void Set(const char* name, const Vector4& value);
    void Set(const char* name, const Matrix4& value);

private:
    int Location(const char* name);

    unsigned program_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace engine
