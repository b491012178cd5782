// The advertising orchestrator. For now only its run-wide switch that turns
// every advertisement off; the orchestrator itself comes with the ad code.
#pragma once

class ads_calling {
public:
    // Advertising is switched off for this run.
    static bool ads_removed;
};
