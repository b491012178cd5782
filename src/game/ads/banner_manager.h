// Routes the screens' banner requests on the ads object: "show_banner" with a network name
// ("fb", "vidnet"; "applovin" is retired) goes to that network's banner adapter, any other name
// opens the game's own promotion banners; "hide_banner" takes every banner down.
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

class VidnetBanner;
class Fb_Banner;

class Banner_Manager : public eng::Component {
public:
    static void describe(eng::Describe<Banner_Manager>& d);
    void awake() override;
    void on_enable() override;
    void start() override;

    void show_banner(std::string banner_name);
    void hide_banner();

    eng::Ref<VidnetBanner> vidnet_banner_script;
    eng::Ref<Fb_Banner> fb_banner_script;

private:
    void take_scripts();
};
