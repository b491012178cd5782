/*
 * Fills the bar from elapsed time, not from loading progress. on_enable empties the bar, reads its
 * duration and restarts the clock; update then advances the clock until the duration is passed and
 * calls now_start on the controller. canRun is the arming switch between them.
 */
#include "game/state/fake_loading.h"

#include <cmath>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/platform/store.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"
#include "game/state/preloadingscene.h"
#include "game/state/stored_keys.h"

void fake_loading::describe(eng::Describe<fake_loading>& d) {
    d.field("timeToLoad", &fake_loading::timeToLoad);
    d.field("buttonToLoad", &fake_loading::buttonToLoad);
    d.field("canRun", &fake_loading::canRun);
    d.field("preloadingscene_script", &fake_loading::preloadingscene_script);
    d.method<&fake_loading::AssignImage>("AssignImage");
}

void fake_loading::on_enable() {
    AssignImage();
    originalTime = keys::get(eng::store(), keys::fake_loading_time_factor, default_time);
    // The negated comparison refuses NaN as well as zero and negatives, which keeps the division
    // in update valid.
    if (!(originalTime > 0.0f) || !std::isfinite(originalTime)) {
        eng::log_warning("fake_loading: stored bar time " + std::to_string(originalTime) + " is not a duration; using " +
                         std::to_string(default_time));
        originalTime = default_time;
    }
    timeToLoad = 0.0f;
}

void fake_loading::AssignImage() {
    if (eng::Image* bar = buttonToLoad.get()) {
        bar->fill_method = eng::Image::FillMethod::horizontal;
        bar->set_fill_amount(0.0f);
    } else {
        // Only a warning: the clock still runs and hands over without a bar.
        eng::log_warning("fake_loading on " + game_object().name() + " has no bar image");
    }
    canRun = true;
}

void fake_loading::update() {
    if (!canRun) return;
    timeToLoad += eng::delta_time();
    if (eng::Image* bar = buttonToLoad.get()) bar->set_fill_amount(timeToLoad / originalTime);
    if (timeToLoad <= originalTime) return;
    // Disarmed before the call, so each arming hands over once.
    canRun = false;
    if (preloadingscene* controller = preloadingscene_script.get()) controller->now_start();
    else eng::log_warning("fake_loading on " + game_object().name() + " has no start-up controller to hand over to");
}

MM_COMPONENT(fake_loading)
