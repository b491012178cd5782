/*
 * Defines the OpenGL function pointers and fills them at run time through SDL. The header's
 * function list is expanded twice, once to define each pointer as null and once to look it up by
 * name, so both steps cover the same set. The load must succeed with a GL context current before
 * anything calls through the pointers.
 */
#include <string>

#include "render/gl.h"

#include <SDL2/SDL.h>

namespace render::gl {

#define MM_GL_DEFINE(ret, name, params) ret(APIENTRY* name) params = nullptr;
MM_GL_FUNCTIONS(MM_GL_DEFINE)
#undef MM_GL_DEFINE

bool load(std::string* missing) {
    // A missing function clears this flag but does not stop the loop, so one call reports every
    // absent name.
    bool ok = true;
// The list holds names without their prefix, so Viewport is looked up as "glViewport". Names are
// appended to the caller's string, each with a leading space, and text already there stays; a null
// string skips the report but still returns false.
#define MM_GL_LOAD(ret, name, params)                                                       \
    name = reinterpret_cast<ret(APIENTRY*) params>(SDL_GL_GetProcAddress("gl" #name));      \
    if (!name) {                                                                            \
        ok = false;                                                                         \
        if (missing) *missing += " gl" #name;                                               \
    }
    MM_GL_FUNCTIONS(MM_GL_LOAD)
#undef MM_GL_LOAD
    return ok;
}

}  // namespace render::gl
