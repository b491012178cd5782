/*
 * Finds both networks' banner components on its own game object and passes each screen request to
 * one of them or to the own banners. The lookup is repeated at awake, enable and start, and a
 * missing component is skipped on use.
 */
#include "game/ads/banner_manager.h"

#include "engine/describe.h"
#include "engine/object.h"
#include "game/ads/ad_gates.h"
#include "game/ads/fb_banner.h"
#include "game/ads/vidnet_banner.h"
#include "game/common/messages.h"

void Banner_Manager::describe(eng::Describe<Banner_Manager>& d) {
    d.method<&Banner_Manager::show_banner>(msg::show_banner);
    d.method<&Banner_Manager::hide_banner>(msg::hide_banner);
}
MM_COMPONENT(Banner_Manager)

void Banner_Manager::awake() { take_scripts(); }
void Banner_Manager::on_enable() { take_scripts(); }
void Banner_Manager::start() { take_scripts(); }

void Banner_Manager::take_scripts() {
    vidnet_banner_script = game_object().get_component<VidnetBanner>();
    fb_banner_script = game_object().get_component<Fb_Banner>();
}

void Banner_Manager::show_banner(std::string banner_name) {
    if (ad_gates::advertising_off() || ad_gates::country_blocks()) return;
    if (banner_name == "vidnet") {
        if (VidnetBanner* v = vidnet_banner_script.get()) v->show_banner_vidnet();
    } else if (banner_name == "fb") {
        if (Fb_Banner* f = fb_banner_script.get()) f->show_fb_banner();
    } else if (banner_name != "applovin") {
        // An unknown or empty name lands here, while "applovin" matches no branch and does
        // nothing.
        ad_gates::tell_own_banners("on_btn_banner");
    }
}

// Does not ask whether advertising is off, so a banner opened earlier can still be taken down.
void Banner_Manager::hide_banner() {
    if (!ad_gates::country_blocks()) {
        if (VidnetBanner* v = vidnet_banner_script.get()) v->hide_banner_vidnet();
        if (Fb_Banner* f = fb_banner_script.get()) f->hide_fb_banner();
    }
    ad_gates::tell_own_banners("close_btn_banner");
}
