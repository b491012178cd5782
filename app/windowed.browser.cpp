// The game in a browser tab: the same session as on a desktop, one frame per animation frame
// (emscripten_set_main_loop), drawn through WebGL 2 into the page's canvas. The page (web/shell.html)
// gives the options from its address, mounts the store's folder on IndexedDB and is told when a
// run ends (Module.onGameEnd with the statistics file, when --stats was given).
#include "windowed.h"

#include <SDL2/SDL.h>
#include <emscripten.h>

#include <chrono>

#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/store.h"
#include "engine/render_scale.h"
#include "render/renderer.h"
#include "render/sdl_audio.h"
#include "render/sdl_input.h"
#include "render/system_links.h"
#include "render/window.h"
#include "game_glue.h"
#include "session.h"

namespace {

struct BrowserRun {
    AppOptions options;
    std::unique_ptr<Session> session;
    render::Window window;
    render::Renderer renderer;
    std::unique_ptr<render::SdlInputBridge> bridge;
    eng::RenderScaleGovernor governor;
    float scale = 1.0f;
    std::chrono::steady_clock::time_point last;
    bool fixed = false;
};

void end_run(BrowserRun& run) {
    emscripten_cancel_main_loop();
    run.session->runner->store().flush();
    const bool written = finish_session(*run.session, run.options);
    const std::string stats = run.options.stats_file;
    eng::log_info("run ended after " + std::to_string(run.session->frames) + " frames");
    EM_ASM({ if (Module.onGameEnd) Module.onGameEnd(UTF8ToString($0), $1); }, stats.c_str(), written ? 1 : 0);
}

void frame(void* arg) {
    auto& run = *static_cast<BrowserRun*>(arg);
    Session& s = *run.session;
    if (!run.window.pump_events() || eng::platform().quit_requested() ||
        (run.fixed && s.frames >= run.options.frames) || s.before_frame()) {
        end_run(run);
        return;
    }
    auto now = std::chrono::steady_clock::now();
    float dt = s.step_for_frame(run.fixed ? run.options.fixed_dt : std::chrono::duration<float>(now - run.last).count(),
                                run.fixed);
    run.last = now;
    s.runner->world().step(dt);
    run.renderer.draw(s.runner->world(), run.window.width(), run.window.height(), run.scale);
    ++s.frames;
    // The browser shows the frame when this returns; the time measured is the game's and the GL calls'.
    const double frame_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - now).count();
    s.frame_ms.push_back(frame_ms);
    if (!run.options.render_scale) run.scale = run.governor.observe(frame_ms);
    if (s.frames == 1) EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
}

}  // namespace

int run_windowed(const AppOptions& o, std::unique_ptr<eng::InputTape> tape) {
    auto* run = new BrowserRun;  // lives as long as the page: the loop outlives main()
    run->options = o;
    run->fixed = o.frames >= 0;
    run->session = start_session(o, false, std::move(tape));
    if (!run->session) return 2;
    render::WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    std::string error;
    if (!run->window.open(wo, error)) {
        eng::log_error(error);
        return 4;
    }
    auto sound = std::make_unique<render::SdlAudioBackend>();
    if (sound->open(run->session->runner->world().asset_dir() / "audio", error))
        eng::audio().set_backend(std::move(sound));
    else
        eng::log_warning(error + "; the game runs silent");
    if (!run->renderer.init(run->session->runner->world().asset_dir().string(), error)) {
        eng::log_error("renderer: " + error);
        return 4;
    }
    eng::platform().set_link_handler(render::open_with_system);
    eng::Input& input = eng::input();
    input.set_mouse_as_finger(true);
    run->bridge = std::make_unique<render::SdlInputBridge>(input);
    run->bridge->set_window_size(run->window.width(), run->window.height());
    run->window.on_event = [run](const SDL_Event& e) {
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            run->bridge->set_window_size(run->window.width(), run->window.height());
        run->bridge->handle(e);
        // A hidden tab: sound pauses, a mission in play pauses, and the store is written out.
        const bool away = e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                                       e.window.event == SDL_WINDOWEVENT_HIDDEN);
        const bool back = e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                                                       e.window.event == SDL_WINDOWEVENT_SHOWN);
        if (away) {
            eng::audio().backend().pause_all();
            if (!run->fixed && !run->options.autoplay) glue::pause_mission();
            run->session->runner->store().flush();
        } else if (back) {
            eng::audio().backend().resume_all();
        }
    };
    run->scale = o.render_scale.value_or(eng::chosen_render_scale());
    run->last = std::chrono::steady_clock::now();
    emscripten_set_main_loop_arg(frame, run, 0, false);
    return 0;
}
