// The ads-release check of the start-up scene. For now only its flag, which
// gates banners, interstitials and prompts; the start-up fills in the check.
#pragma once

class read_date {
public:
    // Advertising is released (by date and country, or for good).
    static bool dev_release;
};
