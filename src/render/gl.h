// OpenGL 3.3 core / GLES 3.0 entry points, loaded through SDL's GL loader so
// the same code runs on a desktop and (with a build change) on phones.
#pragma once
#include <string>

#include <SDL2/SDL_opengl.h>

namespace render::gl {

// X(return type, name, parameter list)
#define MM_GL_FUNCTIONS(X)                                                                          \
    X(void, Viewport, (GLint, GLint, GLsizei, GLsizei))                                             \
    X(void, ClearColor, (GLfloat, GLfloat, GLfloat, GLfloat))                                       \
    X(void, Clear, (GLbitfield))                                                                    \
    X(void, Enable, (GLenum))                                                                       \
    X(void, Disable, (GLenum))                                                                      \
    X(void, BlendFunc, (GLenum, GLenum))                                                            \
    X(void, DepthFunc, (GLenum))                                                                    \
    X(void, DepthMask, (GLboolean))                                                                 \
    X(void, CullFace, (GLenum))                                                                     \
    X(void, PixelStorei, (GLenum, GLint))                                                           \
    X(void, ReadPixels, (GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*))                    \
    X(GLenum, GetError, (void))                                                                     \
    X(const GLubyte*, GetString, (GLenum))                                                          \
    X(void, GenVertexArrays, (GLsizei, GLuint*))                                                    \
    X(void, BindVertexArray, (GLuint))                                                              \
    X(void, DeleteVertexArrays, (GLsizei, const GLuint*))                                           \
    X(void, GenBuffers, (GLsizei, GLuint*))                                                         \
    X(void, BindBuffer, (GLenum, GLuint))                                                           \
    X(void, BufferData, (GLenum, GLsizeiptr, const void*, GLenum))                                  \
    X(void, BufferSubData, (GLenum, GLintptr, GLsizeiptr, const void*))                             \
    X(void, DeleteBuffers, (GLsizei, const GLuint*))                                                \
    X(void, EnableVertexAttribArray, (GLuint))                                                      \
    X(void, VertexAttribPointer, (GLuint, GLint, GLenum, GLboolean, GLsizei, const void*))          \
    X(void, VertexAttrib4f, (GLuint, GLfloat, GLfloat, GLfloat, GLfloat))                           \
    X(void, DrawArrays, (GLenum, GLint, GLsizei))                                                   \
    X(void, DrawElements, (GLenum, GLsizei, GLenum, const void*))                                   \
    X(GLuint, CreateShader, (GLenum))                                                               \
    X(void, ShaderSource, (GLuint, GLsizei, const GLchar* const*, const GLint*))                   \
    X(void, CompileShader, (GLuint))                                                                \
    X(void, GetShaderiv, (GLuint, GLenum, GLint*))                                                  \
    X(void, GetShaderInfoLog, (GLuint, GLsizei, GLsizei*, GLchar*))                                 \
    X(void, DeleteShader, (GLuint))                                                                 \
    X(GLuint, CreateProgram, (void))                                                                \
    X(void, AttachShader, (GLuint, GLuint))                                                         \
    X(void, LinkProgram, (GLuint))                                                                  \
    X(void, GetProgramiv, (GLuint, GLenum, GLint*))                                                 \
    X(void, GetProgramInfoLog, (GLuint, GLsizei, GLsizei*, GLchar*))                                \
    X(void, UseProgram, (GLuint))                                                                   \
    X(void, DeleteProgram, (GLuint))                                                                \
    X(GLint, GetUniformLocation, (GLuint, const GLchar*))                                           \
    X(void, Uniform1i, (GLint, GLint))                                                              \
    X(void, Uniform1f, (GLint, GLfloat))                                                            \
    X(void, Uniform2f, (GLint, GLfloat, GLfloat))                                                   \
    X(void, Uniform3f, (GLint, GLfloat, GLfloat, GLfloat))                                          \
    X(void, Uniform4f, (GLint, GLfloat, GLfloat, GLfloat, GLfloat))                                 \
    X(void, UniformMatrix4fv, (GLint, GLsizei, GLboolean, const GLfloat*))                          \
    X(void, GenTextures, (GLsizei, GLuint*))                                                        \
    X(void, BindTexture, (GLenum, GLuint))                                                          \
    X(void, DeleteTextures, (GLsizei, const GLuint*))                                               \
    X(void, TexImage2D, (GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*)) \
    X(void, TexParameteri, (GLenum, GLenum, GLint))                                                 \
    X(void, ActiveTexture, (GLenum))                                                                \
    X(void, GenerateMipmap, (GLenum))                                                               \
    X(void, GenFramebuffers, (GLsizei, GLuint*))                                                    \
    X(void, BindFramebuffer, (GLenum, GLuint))                                                      \
    X(void, FramebufferTexture2D, (GLenum, GLenum, GLenum, GLuint, GLint))                          \
    X(void, GenRenderbuffers, (GLsizei, GLuint*))                                                   \
    X(void, BindRenderbuffer, (GLenum, GLuint))                                                     \
    X(void, RenderbufferStorage, (GLenum, GLenum, GLsizei, GLsizei))                                \
    X(void, FramebufferRenderbuffer, (GLenum, GLenum, GLenum, GLuint))                              \
    X(GLenum, CheckFramebufferStatus, (GLenum))                                                     \
    X(void, DeleteFramebuffers, (GLsizei, const GLuint*))                                           \
    X(void, DeleteRenderbuffers, (GLsizei, const GLuint*))                                          \
    X(void, BlitFramebuffer, (GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum)) \
    X(void, DrawElementsInstanced, (GLenum, GLsizei, GLenum, const void*, GLsizei))                 \
    X(void, VertexAttribDivisor, (GLuint, GLuint))                                                  \
    X(void, FrontFace, (GLenum))                                                                    \
    X(void, Finish, (void))                                                                         \
    X(void, ColorMask, (GLboolean, GLboolean, GLboolean, GLboolean))

// Each row of the list becomes one extern function pointer in this namespace; the Viewport row,
// for example, turns into extern void (APIENTRY* Viewport)(GLint, GLint, GLsizei, GLsizei). The
// parameter list is wrapped in parentheses in the row so that its commas pass through the macro as
// a single argument. APIENTRY carries the platform's calling convention and has to match in the
// declaration, the definition and the cast made on loading.
#define MM_GL_DECLARE(ret, name, params) extern ret(APIENTRY* name) params;
// These are only declarations; the source file expands the same list for the definitions and the
// loading, which is why the list macro stays defined after this header while the helper is
// removed. A new entry point therefore needs just one new row, but that row also makes it
// required, since loading returns false when any listed function is not found. The pointers start
// out null, so a call through one before a successful load is a call through a null pointer.
// Callers write gl::Viewport(...) as if it were an ordinary function.
MM_GL_FUNCTIONS(MM_GL_DECLARE)
#undef MM_GL_DECLARE

// Loads every entry point from the current context; false (with a message) when one is missing.
bool load(std::string* missing);

}  // namespace render::gl
