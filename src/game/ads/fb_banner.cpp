/*
 * Keeps at most one banner view, in adView, and takes it through load, show and discard.
 * LoadBanner is the hub: it drops the current view and requests a new one, whose answer sets
 * banner_loaded. Starting, hiding, and a show request that finds nothing loaded all go through it.
 * SetAdViewPosition both places and shows the view, and update() repeats that placement after a
 * turn of the screen.
 */
#include "game/ads/fb_banner.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "game/ads/ad_gates.h"
#include "game/common/messages.h"

void Fb_Banner::describe(eng::Describe<Fb_Banner>& d) {
    d.field("fb_banner_id", &Fb_Banner::fb_banner_id);
    d.field("currentAdViewPosition", &Fb_Banner::currentAdViewPosition);
    d.method<&Fb_Banner::LoadBanner>(msg::LoadBanner);
    d.method<&Fb_Banner::show_fb_banner>("show_fb_banner");
    d.method<&Fb_Banner::hide_fb_banner>("hide_fb_banner");
    d.method<&Fb_Banner::ChangePosition>("ChangePosition");
    d.method<&Fb_Banner::SetAdViewPosition>("SetAdViewPosition");
    d.method<&Fb_Banner::use_test_placements>(msg::use_test_placements);
}
MM_COMPONENT(Fb_Banner)

void Fb_Banner::awake() {
    ad_gates::fill_from_setting(fb_banner_id, "ads.fb_banner_id");
    if (!eng::ads().initialised(ad_gates::fb)) eng::ads().initialise(ad_gates::fb);
}

void Fb_Banner::use_test_placements() { ad_gates::use_test_setting(fb_banner_id, "ads.test.fb_banner_id"); }

void Fb_Banner::start() { LoadBanner(); }

void Fb_Banner::on_destroy() { dispose(); }

// Clears both flags along with the slot, so a leftover banner_loaded cannot make show_fb_banner
// treat a discarded view as ready.
void Fb_Banner::dispose() {
    if (!adView.network.empty()) eng::ads().discard(adView);
    adView = {};
    banner_loaded = false;
    shown_ = false;
}

void Fb_Banner::LoadBanner() {
    dispose();
    if (fb_banner_id.empty()) {
        // Show and hide requests come back here, so warned_ limits a missing id to one log line
        // per component.
        if (!warned_) eng::log_warning("Fb_Banner: no banner placement id (setting \"ads.fb_banner_id\"); the banner never loads");
        warned_ = true;
        return;
    }
    adView = ad_gates::slot(ad_gates::fb, eng::AdFormat::banner, fb_banner_id);
    currentAdViewPosition = AdPosition::bottom;
    eng::Ref<Fb_Banner> self(this);
    eng::ads().load(adView, [self](bool ok) {
        if (Fb_Banner* me = self.get()) me->banner_loaded = ok;
    });
}

void Fb_Banner::show_fb_banner() {
    if (banner_loaded && !adView.network.empty()) {
        // Recorded before placing, so update() sees no change on the next frame and does not place
        // the view a second time.
        currentScreenOrientation = eng::platform().orientation();
        SetAdViewPosition(AdPosition::bottom);
        ad_gates::tell_own_banners("close_btn_banner");
        return;
    }
    LoadBanner();
    ad_gates::tell_own_banners("on_btn_banner");
}

// Replaces the visible view with a fresh one that is still loading, so a show request right
// afterwards can open the own banners instead.
void Fb_Banner::hide_fb_banner() { LoadBanner(); }

// Cycles top, bottom, custom and back to top; from the default bottom, the first call gives custom
// with its offset of 100.
void Fb_Banner::ChangePosition() {
    switch (currentAdViewPosition) {
        case AdPosition::custom: SetAdViewPosition(AdPosition::top); break;
        case AdPosition::top: SetAdViewPosition(AdPosition::bottom); break;
        case AdPosition::bottom: SetAdViewPosition(AdPosition::custom); break;
    }
}

void Fb_Banner::SetAdViewPosition(AdPosition position) {
    currentAdViewPosition = position;
    if (adView.network.empty()) return;
    eng::BannerLayout layout;
    layout.height = banner_height;
    switch (position) {
        case AdPosition::top: layout.position = eng::BannerPosition::top; break;
        case AdPosition::bottom: layout.position = eng::BannerPosition::bottom; break;
        case AdPosition::custom:
            layout.position = eng::BannerPosition::custom;
            layout.offset_y = custom_offset;
            break;
    }
    // Remembers whether showing worked, because update() re-places only a view that is shown.
    shown_ = eng::ads().show_banner(adView, layout);
}

// A turned screen puts the view back where it belongs; a hidden view stays hidden.
void Fb_Banner::update() {
    if (adView.network.empty()) return;
    eng::Orientation now = eng::platform().orientation();
    if (now == currentScreenOrientation) return;
    currentScreenOrientation = now;
    if (shown_) SetAdViewPosition(currentAdViewPosition);
}
