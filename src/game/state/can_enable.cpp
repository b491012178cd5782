/*
 * Runs up to three checks, on the release, on advertising being switched off and on the country,
 * and switches its own object off at the first that applies. It never switches the object on; when
 * other code enables it again, on_enable repeats the checks.
 */
#include "game/state/can_enable.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/store.h"
#include "game/common/messages.h"
#include "game/common/run_state.h"
#include "game/state/geo_data.h"
#include "game/state/read_date.h"
#include "game/state/stored_keys.h"

namespace {
bool advertising_off() { return run::ads_removed || keys::get(eng::store(), keys::ads_removed) == 1; }
}  // namespace

void can_enable::describe(eng::Describe<can_enable>& d) {
    d.field("can_show_without_date", &can_enable::can_show_without_date);
    d.field("can_show", &can_enable::can_show);
    d.field("is_remove_button", &can_enable::is_remove_button);
    d.method<&can_enable::disable_obj>(msg::disable_obj);
}

// The first enable is followed by the first frame, which does the check.
void can_enable::on_enable() {
    if (started_) apply(false);
}

void can_enable::start() {
    started_ = true;
    apply(true);
}

void can_enable::disable_obj() {
    if (advertising_off()) game_object().set_active(false);
}

void can_enable::apply(bool first_frame) {
    eng::GameObject& self = game_object();
    bool android = eng::platform().runtime_platform() == eng::RuntimePlatform::android;
    // Only Android waits for the release; a remove button or can_show_without_date passes this
    // check but still meets the next one.
    if (android && !is_remove_button && !read_date::dev_release && !can_show_without_date) {
        self.set_active(false);
        return;
    }
    if (advertising_off()) {
        self.set_active(false);
        return;
    }
    if (country::check_excludes() && !is_remove_button) {
        // Logged on the first frame alone, so that repeated enabling does not fill the log.
        if (first_frame) eng::log_info("getting turned off in country check " + self.name());
        self.set_active(false);
    }
}

MM_COMPONENT(can_enable)
