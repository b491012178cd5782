/*
 * Decides on the first frame whether a date check raises its release flag. A nonzero stored
 * dev_rel settles it at once; otherwise today's date is compared first and the country second.
 * Subclasses supply only the flag, while dev_rel is shared, so one check that passes also settles
 * those that start later.
 */
#include "game/state/read_date.h"

#include "engine/describe.h"
#include "engine/platform/platform.h"
#include "engine/platform/store.h"
#include "engine/statics.h"
#include "game/state/geo_data.h"
#include "game/state/stored_keys.h"

namespace {
}  // namespace

bool read_date::dev_release = false;

void release_date_check::describe(eng::Describe<release_date_check>& d) {
    d.field("expected_date", &release_date_check::expected_date);
    d.field("expected_month", &release_date_check::expected_month);
    d.field("expected_year", &release_date_check::expected_year);
    d.method<&release_date_check::compare_to_release>("compare_to_release");
}

void release_date_check::start() {
    eng::Store& s = eng::store();
    keys::write_default(s, keys::dev_rel);
    if (keys::get(s, keys::dev_rel) != 0) {
        release_flag() = true;
        return;
    }
    eng::Date today = eng::platform().today_utc();
    date = today.day;
    month = today.month;
    year = today.year;
    compare_to_release();
}

// Month and day count only when the larger units match: against 28 May 2016, 27 May 2016 is
// before, but 28 May itself and 1 January 2017 are not.
bool release_date_check::before_release() const {
    if (year != expected_year) return year < expected_year;
    if (month != expected_month) return month < expected_month;
    return date < expected_date;
}

void release_date_check::compare_to_release() {
    if (before_release()) {
        release_flag() = false;
        return;
    }
    if (country::check_excludes()) return;  // stays as it was: false at the first check of a run
    release_flag() = true;
    keys::set(eng::store(), keys::dev_rel, 1);
}

void read_date::describe(eng::Describe<read_date>& d) { d.base<release_date_check>(); }

MM_COMPONENT(read_date)

static void reset_read_date_statics() { read_date::dev_release = false; }
MM_STATICS(reset_read_date_statics)
