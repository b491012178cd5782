#include "windowed.h"

#include <SDL2/SDL.h>

#include <chrono>

#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/platform/store.h"
#include "engine/platform/platform.h"
#include "engine/render_scale.h"
#include "render/gl.h"
#include "render/png.h"
#include "render/renderer.h"
#include "render/sdl_audio.h"
#include "render/sdl_input.h"
#include "render/system_links.h"
#include "render/window.h"
#include "game_glue.h"
#include "session.h"
#include "window_state.h"

namespace {
void write_screenshot(render::Renderer& renderer, const render::Window& window, const std::string& file) {
    auto pixels = renderer.read_pixels(window.width(), window.height());
    if (!render::write_png(file, pixels, window.width(), window.height()))
        eng::log_error("cannot write screenshot " + file);
    else
        eng::log_info("screenshot written to " + file);
}

int play_in_window(const AppOptions& o, std::unique_ptr<eng::InputTape> tape) {
    auto session = start_session(o, false, std::move(tape));
    if (!session) return 2;
    // A player's run opens the window as it was left; runs with a frame limit (demos,
    // screenshots) open it as asked, so they repeat exactly, and leave the stored state alone.
    const bool fixed = o.frames >= 0;
    eng::Store& store = session->runner->store();
    WindowState wanted{o.width, o.height, o.fullscreen};
    if (!fixed) {
        wanted = stored_window_state(store, wanted);
        if (o.window_size_given) wanted.width = o.width, wanted.height = o.height;
        if (o.fullscreen) wanted.fullscreen = true;
    }
    render::WindowOptions wo;
    wo.fullscreen = wanted.fullscreen;
    wo.width = wanted.width;
    wo.height = wanted.height;
    wo.icon = session->runner->world().asset_dir() / "textures" / "app_icon.png";
    render::Window window;
    std::string error;
    if (!window.open(wo, error)) {
        eng::log_error(error + " (without a display, run with --headless)");
        return 4;
    }
    auto sound = std::make_unique<render::SdlAudioBackend>();
    if (sound->open(session->runner->world().asset_dir() / "audio", error))
        eng::audio().set_backend(std::move(sound));
    else
        eng::log_warning(error + "; the game runs silent");
    render::Renderer renderer;
    if (!renderer.init(session->runner->world().asset_dir().string(), error)) {
        eng::log_error("renderer: " + error);
        return 4;
    }
    // Links go to the system's browser; the rate flag is kept only when one opened.
    eng::platform().set_link_handler(render::open_with_system);
    eng::Input& input = eng::input();
    input.set_mouse_as_finger(true);
    render::SdlInputBridge bridge(input);
    bridge.set_window_size(window.width(), window.height());
    // The size is taken only while not full screen, so leaving full screen brings it back.
    WindowState kept = wanted;
    auto remember_window = [&] {
        kept.fullscreen = window.fullscreen();
        if (!kept.fullscreen) window.window_size(kept.width, kept.height);
        store_window_state(store, kept);
    };
    window.on_event = [&](const SDL_Event& e) {
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            bridge.set_window_size(window.width(), window.height());
        bridge.handle(e);
        const bool resized = e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
        const bool toggled = e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat;
        if (!fixed && (resized || toggled)) remember_window();
        // Going to the background: sound pauses and nothing stored waits for the next frame.
        bool away = (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                                   e.window.event == SDL_WINDOWEVENT_MINIMIZED)) ||
                    e.type == SDL_APP_WILLENTERBACKGROUND;
        bool back = (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) ||
                    e.type == SDL_APP_DIDENTERFOREGROUND;
        if (away) {
            eng::audio().backend().pause_all();
            // A mission in play pauses through its own pause (the player comes back to the pause
            // panel); not for the bot or a run with a frame limit, which must go on as they would.
            if (!fixed && !o.autoplay) glue::pause_mission();
            session->runner->store().flush();
        } else if (back) {
            eng::audio().backend().resume_all();
        }
    };
    // Runs with a frame limit (demos, screenshots) step at the fixed rate so they repeat exactly.
    auto last = std::chrono::steady_clock::now();
    eng::Platform& platform = eng::platform();
    bool shot_taken = false;
    // The 3D pass's resolution: fixed by --render-scale, else the player's choice, lowered while slow.
    eng::RenderScaleGovernor governor;
    float scale = o.render_scale.value_or(eng::chosen_render_scale());
    while (window.pump_events() && !platform.quit_requested()) {
        if (fixed && session->frames >= o.frames) break;
        if (session->before_frame()) break;
        auto now = std::chrono::steady_clock::now();
        float dt = session->step_for_frame(fixed ? o.fixed_dt : std::chrono::duration<float>(now - last).count(), fixed);
        last = now;
        auto t0 = std::chrono::steady_clock::now();
        session->runner->world().step(dt);
        renderer.draw(session->runner->world(), window.width(), window.height(), scale);
        ++session->frames;
        bool last_frame = fixed && session->frames >= o.frames;
        if (last_frame && !o.screenshot_file.empty()) {
            auto shot = std::chrono::steady_clock::now();
            write_screenshot(renderer, window, o.screenshot_file);
            shot_taken = true;
            t0 += std::chrono::steady_clock::now() - shot;  // writing the PNG is not the frame's
        }
        // The frame's time includes the swap: a software GL does most of its drawing there, and
        // glFinish makes a driver that queues the work finish it inside the frame it belongs to.
        window.swap();
        render::gl::Finish();
        auto t1 = std::chrono::steady_clock::now();
        const double frame_ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
        session->frame_ms.push_back(frame_ms);
        if (!o.render_scale) scale = governor.observe(frame_ms);
    }
    // A run that ended before its last frame (the bot done, the window closed) still leaves its
    // picture: the final state drawn once more.
    if (!shot_taken && !o.screenshot_file.empty()) {
        renderer.draw(session->runner->world(), window.width(), window.height(), scale);
        write_screenshot(renderer, window, o.screenshot_file);
    }
    renderer.release();
    return finish_session(*session, o) ? 0 : 3;
}
}  // namespace

extern "C" int marksman_window_run(const AppOptions* options, eng::InputTape* tape) {
    return play_in_window(*options, std::unique_ptr<eng::InputTape>(tape));
}

#if !defined(MM_IN_WINDOW_MODULE)  // the one binary: no module to open
int run_windowed(const AppOptions& options, std::unique_ptr<eng::InputTape> tape) {
    return play_in_window(options, std::move(tape));
}
#endif
