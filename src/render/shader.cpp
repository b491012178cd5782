/*
 * Compiles a vertex and a fragment body and links them into one GL program. build sends each body
 * through compile, which puts the version line in front, then links the pair. A step that fails
 * leaves its message in error and deletes the GL objects made so far. A GL context must be
 * current, and use and location need a build that returned true.
 */
#include "render/shader.h"

#include "render/gl.h"

namespace render {
namespace {
const char* version_line() {
#if defined(__ANDROID__) || defined(MM_GLES)
    return "#version 300 es\nprecision mediump float;\n";
#else
    return "#version 330 core\n";
#endif
}

GLuint compile(GLenum kind, const char* body, std::string& error) {
    GLuint s = gl::CreateShader(kind);
    // GLSL wants #version before anything else, so it goes in as a string of its own ahead of the
    // body; the null lengths mean both strings end at their zero.
    const char* parts[] = {version_line(), body};
    gl::ShaderSource(s, 2, parts, nullptr);
    gl::CompileShader(s);
    GLint ok = 0;
    gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl::GetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        gl::DeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

bool Shader::build(const char* vertex_body, const char* fragment_body, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex_body, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_body, error);
    if (!fs) {
        gl::DeleteShader(vs);
        return false;
    }
    program_ = gl::CreateProgram();
    gl::AttachShader(program_, vs);
    gl::AttachShader(program_, fs);
    gl::LinkProgram(program_);
    // Shaders still attached are only marked here; GL drops them with the program.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl::GetProgramInfoLog(program_, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        release();
        return false;
    }
    return true;
}

void Shader::release() {
    if (program_) gl::DeleteProgram(program_);
    program_ = 0;
}

void Shader::use() const { gl::UseProgram(program_); }
int Shader::location(const char* uniform) const { return gl::GetUniformLocation(program_, uniform); }

}  // namespace render
