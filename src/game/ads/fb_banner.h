// The "fb" network's banner on the ads object: a 50-pixel view loaded hidden at the first frame,
// shown at the bottom on request (closing the own promotion banners), and reloaded hidden when
// taken down. A banner that has not loaded falls back to the own promotion banners.
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/platform/ads.h"
#include "engine/platform/platform.h"

namespace eng {
template <class T>
class Describe;
}

class Fb_Banner : public eng::Component {
public:
    enum class AdPosition { custom = 0, top = 1, bottom = 2 };
    static constexpr int banner_height = 50;
    static constexpr float custom_offset = 100.0f;

    static void describe(eng::Describe<Fb_Banner>& d);
    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;

    void LoadBanner();
    void show_fb_banner();
    void hide_fb_banner();
    void ChangePosition();
    void SetAdViewPosition(AdPosition position);
    void use_test_placements();

    std::string fb_banner_id;
    eng::AdSlot adView;  // empty network: no view
    AdPosition currentAdViewPosition = AdPosition::bottom;
    eng::Orientation currentScreenOrientation = eng::Orientation::landscape_auto;
    bool banner_loaded = false;

private:
    void dispose();
    bool shown_ = false;
    bool warned_ = false;
};
