// The ads-release check: advertising starts only once a fixed release date
// (28 May 2016, UTC) has passed outside the excluded country, and once released
// it stays released (stored "dev_rel"). Two components on the date checker run
// it, each with its own flag: read_date gates banners, interstitials and
// prompts, read_date_starter the interstitial before a mission.
#pragma once
#include "engine/component.h"

namespace eng {
template <class T>
class Describe;
}

// What both date components do; each subclass owns its flag.
class release_date_check : public eng::Component {
public:
    static void describe(eng::Describe<release_date_check>& d);
    // The check, on the first frame: after the start-up's test mode has had
    // its say about expected_year and the country switch.
    void start() override;
    void compare_to_release();

    // Today, in UTC.
    int date = 0;
    int month = 0;
    int year = 0;
    // The release date.
    int expected_date = 28;
    int expected_month = 5;
    int expected_year = 2016;

protected:
    virtual bool& release_flag() = 0;

private:
    bool before_release() const;
};

class read_date : public release_date_check {
public:
    static void describe(eng::Describe<read_date>& d);
    // Advertising is released (by date and country, or for good).
    static bool dev_release;

protected:
    bool& release_flag() override { return dev_release; }
};
