/*
 * Opens one SDL window with an OpenGL context, passes its events on and presents its frames. open
 * has to succeed before sizing, switching or swapping, which work on window_; close can come at
 * any time. The drawable size is kept in width_ and height_, refreshed by open, by a size event
 * and by a full-screen switch.
 */
#include "render/window.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "engine/log.h"
#include "render/gl.h"
#include "render/png.h"

namespace render {

bool Window::open(const WindowOptions& o, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    // Controllers are welcome but not needed: without them the game plays on.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        eng::log_warning(std::string("no game controllers: ") + SDL_GetError());
#if defined(MM_GLES)
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);  // WebGL 2 in a browser
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    // Like the profile and version above, these count only for a window and context created
    // afterwards.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    if (!o.icon.empty()) set_icon(o.icon);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
        // Destroys the window made above too, so a failed open leaves both pointers null.
        close();
        return false;
    }
    std::string missing;
    // The lookup needs a current context, which SDL_GL_CreateContext has just made this one.
    if (!gl::load(&missing)) {
        error = "OpenGL functions missing:" + missing;
        close();
        return false;
    }
    // A hidden window swaps without waiting for the display; a shown one waits for its refresh.
    SDL_GL_SetSwapInterval(o.hidden ? 0 : 1);
    fullscreen_ = o.fullscreen;
    // The drawable can be larger than the size asked for: 1280x800 on a display scaled by 2 can
    // give 2560x1600 pixels.
    refresh_size();
    return true;
}

void Window::set_icon(const std::filesystem::path& png) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!read_png(png, rgba, w, h)) {
        eng::log_warning("window: no icon at " + png.string());
        return;
    }
    // The surface borrows the pixels of rgba, in rows of w * 4 bytes, so rgba must outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);  // SDL copies the pixels
    SDL_FreeSurface(surface);
}

// The context goes before its window. With both pointers nulled, a second call does nothing, such
// as the destructor's after an explicit close.
void Window::close() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

void Window::window_size(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void Window::refresh_size() { SDL_GL_GetDrawableSize(window_, &width_, &height_); }

void Window::toggle_fullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    refresh_size();
}

// Empties the queue even after a quit event. The handler gets every event, the size changes and
// F11 handled here included; a held F11 switches once, since key repeats are skipped.
bool Window::pump_events() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) refresh_size();
        else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) toggle_fullscreen();
        if (on_event) on_event(e);
    }
    return open;
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace render
