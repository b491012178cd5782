/*
 * Drives the loading screen and a line of cycling text. A start message reaches start_loading(),
 * which turns down a second load while one is running and otherwise starts the load() routine.
 * That routine requests the scene with activation held back, checks it once a frame and lets it in
 * when it is prepared. The component has to be enabled before a load starts, because on_enable()
 * clears the flag that ends the routine's loop.
 */
#include "game/menus/loading_text.h"

#include <algorithm>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"
#include "game/common/messages.h"
#include "game/menus/menu_common.h"

void loading_text::describe(eng::Describe<loading_text>& d) {
    d.field("percentage_loaded", &loading_text::percentage_loaded);
    d.field("loading_bar", &loading_text::loading_bar);
    d.field("objs", &loading_text::objs);
    d.field("loading_string", &loading_text::loading_string);
    d.method<&loading_text::start_loading>(msg::start_loading);
    d.method<&loading_text::start_loading_loaded>("start_loading_loaded");
    d.method<&loading_text::onlick_next_pressed>("onlick_next_pressed");
}
MM_COMPONENT(loading_text)

void loading_text::on_enable() {
    loaded = false;
    menu::hide_all(objs);
}

void loading_text::start_loading(std::string scene_name) {
    if (busy_) {
        eng::log_warning("loading_text: already loading; \"" + scene_name + "\" is not started");
        return;
    }
    busy_ = true;
    // The routine takes the name by value, so it keeps its own string after this call has
    // returned.
    start_routine(load(std::move(scene_name)));
}

void loading_text::start_loading_loaded() { start_loading(eng::world().active_scene()); }

void loading_text::onlick_next_pressed() {
    if (loaded) next_pressed = true;
}

void loading_text::show(const std::string& text) {
    if (eng::Text* t = percentage_loaded.get()) t->set_text(text);
}

// The bar and the percentage follow the engine's steps of the load (the file read, its prefabs, the
// parse); "100%" comes in the frame the scene has been loaded and is let in, at that frame's end.
eng::Routine loading_text::load(std::string scene_name) {
    co_await eng::next_frame();
    std::shared_ptr<eng::AsyncLoad> op = eng::world().load_scene_async(scene_name);
    op->allow_scene_activation = false;
    while (!op->is_done() && !loaded) {
        if (op->failed()) {
            eng::log_error("loading_text: scene \"" + scene_name + "\" could not be loaded");
            // Clearing the flag on failure lets a later start_loading() try again.
            busy_ = false;
            co_return;
        }
        if (op->progress() < eng::AsyncLoad::prepared) {
            const float p = std::clamp(op->progress() / eng::AsyncLoad::prepared, 0.0f, 1.0f);
            if (eng::Image* bar = loading_bar.get()) bar->set_fill_amount(p);
            // Halfway to prepared gives p = 0.5, a half-filled bar and "50%". The cap at 99 leaves
            // "100%" to the branch below, even if rounding brings p to 1.
            show(std::to_string(std::min(99, static_cast<int>(p * 100.0f))) + "%");
        } else {
            loaded = true;
            show("100%");
            if (eng::Image* bar = loading_bar.get()) bar->set_fill_amount(1.0f);
            op->allow_scene_activation = true;
        }
        co_await eng::next_frame();
    }
}

void loading_effect::describe(eng::Describe<loading_effect>& d) {
    d.field("loading_string", &loading_effect::loading_string);
}
MM_COMPONENT(loading_effect)

void loading_effect::update() {
    // Each step is padded with spaces to 19 characters, so the length of the text does not change.
    static const char* const steps[] = {"CRACKING SYSTEM....", "CRACKING SYSTEM..  ", "CRACKING SYSTEM... "};
    eng::Text* text = loading_string.get();
    if (!text) text = get_component<eng::Text>();
    // The double remainder keeps the index in 0 to 2 for a negative changer too: -1 gives -1, then
    // 2, then 2.
    if (text) text->set_text(steps[((changer % 3) + 3) % 3]);
    ++changer;
}
