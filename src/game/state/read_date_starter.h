// The start-up scene's second copy of the ads-release check (see read_date.h),
// with its own flag, which gates the interstitial before a mission.
#pragma once
#include "game/state/read_date.h"

class read_date_starter : public release_date_check {
public:
    static void describe(eng::Describe<read_date_starter>& d);
    static bool dev_release;

protected:
    bool& release_flag() override { return dev_release; }
};
