// The start-up scene's own copy of the ads-release check. For now only its
// flag, which gates the interstitial before a mission.
#pragma once

class read_date_starter {
public:
    static bool dev_release;
};
