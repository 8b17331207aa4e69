/*
 * Compiles a vertex and a fragment body behind one shared header, links them, and sends uniforms
 * to the result by name. Build must succeed before the program can be used, and the program must
 * be the one in use when a uniform is set. Uniform locations are cached by name for the life of
 * the object.
 */
#include "engine/render/gl/GlProgram.h"

#include "engine/render/gl/GlApi.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

// Returns 0 with the reason in `error`, the shader already deleted. GL joins the two strings in
// order, so the header comes before the body.
GLuint Compile(GLenum stage, const char* header, const char* body, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* parts[2] = {header, body};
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

}  // namespace

GlProgram::~GlProgram() {
    if (program_ != 0) glDeleteProgram(program_);
}

bool GlProgram::Build(GlslDialect dialect, const char* vertexBody, const char* fragmentBody,
                      std::string& error) {
    const char* header = GlslHeader(dialect);
    const GLuint vs = Compile(GL_VERTEX_SHADER, header, vertexBody, error);
    if (vs == 0) return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, header, fragmentBody, error);
    if (fs == 0) {
        glDeleteShader(vs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL keeps an attached shader until its program is deleted, so this only marks the two for
    // removal along with it.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[512] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("a shader program did not link: ") + log;
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    return true;
}

void GlProgram::Use() const { glUseProgram(program_); }

int GlProgram::Location(const char* name) {
    // A name the linked program does not use gives -1, which is cached too; GL ignores a set to
    // -1, so such a call does nothing.
    auto found = locations_.find(name);
    if (found != locations_.end()) return found->second;
    const int location = glGetUniformLocation(program_, name);
    locations_.emplace(name, location);
    return location;
}

void GlProgram::Set(const char* name, float value) { glUniform1f(Location(name), value); }
void GlProgram::Set(const char* name, int value) { glUniform1i(Location(name), value); }
void GlProgram::Set(const char* name, const Vector2& v) { glUniform2f(Location(name), v.x, v.y); }
void GlProgram::Set(const char* name, const Vector3& v) { glUniform3f(Location(name), v.x, v.y, v.z); }
void GlProgram::Set(const char* name, const Vector4& v) { glUniform4f(Location(name), v.x, v.y, v.z, v.w); }
void GlProgram::Set(const char* name, const Matrix4& m) {
    // GL_FALSE because glm already stores a matrix column by column, as GL reads it.
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace engine
