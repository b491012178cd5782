// The desktop window: SDL2 with an OpenGL 3.3 core context (1280x800 by
// default, resizable, F11 or --fullscreen for full screen). Events other than
// the window's own go to a handler (the input bridge).
#pragma once
#include <filesystem>
#include <functional>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace render {

struct WindowOptions {
    int width = 1280;
    int height = 800;
    bool fullscreen = false;
    bool hidden = false;  // an offscreen window for screenshots
    std::string title = "Marksman";
    std::filesystem::path icon;  // a PNG; none when empty or unreadable (one warning)
};

class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() { close(); }

    bool open(const WindowOptions& options, std::string& error);
    void close();
    // Handles the window's own events; false once the window was asked to close.
    bool pump_events();
    void swap();
    void toggle_fullscreen();
    int width() const { return width_; }
    int height() const { return height_; }
    bool fullscreen() const { return fullscreen_; }
    // The window's size in screen coordinates (what it opens with), not its drawable pixels.
    void window_size(int& width, int& height) const;
    std::function<void(const SDL_Event&)> on_event;

private:
    void refresh_size();
    void set_icon(const std::filesystem::path& png);
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0;
    bool fullscreen_ = false;
};

}  // namespace render
