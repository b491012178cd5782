/*
 * Loads a network banner ahead of time and swaps it with the own promotion banners, so that one of
 * the two fills the space. The slot is rebuilt from placementId on each use, and the ads service
 * holds the loading state. Loading and showing are separate: a successful load shows nothing, and
 * only show_banner_vidnet displays the banner.
 */
#include "game/ads/vidnet_banner.h"

#include "engine/describe.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/ads/ad_gates.h"
#include "game/ads/vidnet_initializer.h"
#include "game/common/messages.h"

void VidnetBanner::describe(eng::Describe<VidnetBanner>& d) {
    d.field("gameId", &VidnetBanner::gameId);
    d.field("placementId", &VidnetBanner::placementId);
    d.field("testMode", &VidnetBanner::testMode);
    d.method<&VidnetBanner::LoadBanner>(msg::LoadBanner);
    d.method<&VidnetBanner::show_banner_vidnet>("show_banner_vidnet");
    d.method<&VidnetBanner::hide_banner_vidnet>("hide_banner_vidnet");
    d.method<&VidnetBanner::on_scene_loaded>("on_scene_loaded");
}
MM_COMPONENT(VidnetBanner)

void VidnetBanner::start() {
    eng::world().add_scene_loaded_listener(*this, "on_scene_loaded");
    if (ad_gates::advertising_off()) return;
    // Takes the initializer's values over this component's own, so the network starts with the
    // same id and mode whichever component gets there first.
    if (vidnet_initializer* init = game_object().get_component<vidnet_initializer>()) {
        testMode = init->testMode;
        gameId = init->gameId;
    }
    initialise();
    invoke(msg::LoadBanner, first_load_delay);
}

void VidnetBanner::on_scene_loaded() { LoadBanner(); }

eng::AdSlot VidnetBanner::banner() const { return ad_gates::slot(ad_gates::vidnet, eng::AdFormat::banner, placementId); }

// Does nothing when the network is already up or gameId is empty, so it can be called before each
// show.
bool VidnetBanner::initialise() {
    eng::Ads& ads = eng::ads();
    if (!ads.initialised(ad_gates::vidnet) && !gameId.empty()) ads.initialise(ad_gates::vidnet, gameId, testMode);
    return ads.initialised(ad_gates::vidnet);
}

void VidnetBanner::LoadBanner() {
    if (ad_gates::advertising_off()) return;
    eng::Ref<VidnetBanner> self(this);
    eng::ads().load(banner(), [self](bool ok) {
        if (VidnetBanner* me = self.get()) me->on_loaded(ok);
    });
}

void VidnetBanner::on_loaded(bool ok) {
    if (!ok) ad_gates::tell_own_banners("on_btn_banner");
}

void VidnetBanner::show_banner_vidnet() {
    if (ad_gates::advertising_off() || ad_gates::country_blocks()) return;
    initialise();
    eng::Ads& ads = eng::ads();
    // The answer normally comes later, so readiness is tested again below; if the banner is still
    // loading, this request opens the own banners and a further request is needed to show it.
    if (!ads.ready(banner())) LoadBanner();
    eng::BannerLayout layout;
    layout.position = eng::BannerPosition::bottom_center;
    if (ads.ready(banner()) && ads.show_banner(banner(), layout)) {
        ad_gates::tell_own_banners("close_btn_banner");
    } else {
        ad_gates::tell_own_banners("on_btn_banner");
    }
}

void VidnetBanner::hide_banner_vidnet() { eng::ads().hide_banner(banner()); }
