// The video network's banner on the ads object: loaded 5 seconds after the first frame and after
// every scene load, shown at the bottom centre on request (closing the own promotion banners);
// when it cannot show or fails to load, the own promotion banners open instead.
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/platform/ads.h"

namespace eng {
template <class T>
class Describe;
}

class VidnetBanner : public eng::Component {
public:
    static constexpr double first_load_delay = 5.0;

    static void describe(eng::Describe<VidnetBanner>& d);
    void start() override;

    void LoadBanner();
    void show_banner_vidnet();
    void hide_banner_vidnet();
    void on_scene_loaded();

    std::string gameId;
    std::string placementId = "bannerPlacement";
    bool testMode = false;

private:
    eng::AdSlot banner() const;
    bool initialise();
    void on_loaded(bool ok);
};
