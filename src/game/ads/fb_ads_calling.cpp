/*
 * Keeps two ad slots, each with a flag that says whether it can be shown. Loading discards the old
 * slot and clears its flag, the load callback sets the flag on success, and showing uses it up.
 * Closing the ad starts the next load. The placement ids are filled in awake because start already
 * loads with them.
 */
#include "game/ads/fb_ads_calling.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/ads/ad_gates.h"
#include "game/common/messages.h"

namespace {
void dispose(eng::AdSlot& ad) {
    // An empty network marks a slot that was never made, which must not be discarded. Resetting
    // the slot afterwards lets dispose be called again without a second discard.
    if (!ad.network.empty()) eng::ads().discard(ad);
    ad = {};
}
}  // namespace

void FB_Ads_Calling::describe(eng::Describe<FB_Ads_Calling>& d) {
    d.field("fb_ins_id", &FB_Ads_Calling::fb_ins_id);
    d.field("fb_fill_id", &FB_Ads_Calling::fb_fill_id);
    d.method<&FB_Ads_Calling::LoadInterstitial>("LoadInterstitial");
    d.method<&FB_Ads_Calling::LoadInterstitial_Fill>("LoadInterstitial_Fill");
    d.method<&FB_Ads_Calling::ShowInterstitial_Fb>("ShowInterstitial_Fb");
    d.method<&FB_Ads_Calling::ShowFill_Fb>("ShowFill_Fb");
    d.method<&FB_Ads_Calling::on_scene_loaded>("on_scene_loaded");
    d.method<&FB_Ads_Calling::use_test_placements>(msg::use_test_placements);
}
MM_COMPONENT(FB_Ads_Calling)

void FB_Ads_Calling::awake() {
    ad_gates::fill_from_setting(fb_ins_id, "ads.fb_ins_id");
    ad_gates::fill_from_setting(fb_fill_id, "ads.fb_fill_id");
    if (!eng::ads().initialised(ad_gates::fb)) eng::ads().initialise(ad_gates::fb);
}

// Changes just the ids. A slot that is already made keeps its old placement until the next load
// builds a new one.
void FB_Ads_Calling::use_test_placements() {
    ad_gates::use_test_setting(fb_ins_id, "ads.test.fb_ins_id");
    ad_gates::use_test_setting(fb_fill_id, "ads.test.fb_fill_id");
}

void FB_Ads_Calling::start() {
    eng::world().add_scene_loaded_listener(*this, "on_scene_loaded");
    // Warns on Android alone, since load_both does nothing on other platforms.
    if (ad_gates::on_android() && (fb_ins_id.empty() || fb_fill_id.empty()))
        eng::log_warning("FB_Ads_Calling: an interstitial placement id is empty (settings \"ads.fb_ins_id\", "
                         "\"ads.fb_fill_id\"); that placement never loads");
    load_both();
}

void FB_Ads_Calling::on_scene_loaded() { load_both(); }

void FB_Ads_Calling::load_both() {
    if (!ad_gates::on_android()) return;
    LoadInterstitial();
    LoadInterstitial_Fill();
}

// The network's objects belong to this component, so both are released with it.
void FB_Ads_Calling::on_destroy() {
    dispose(interstitialAd);
    dispose(interstitial_fill_Ad);
}

// A fresh object replaces the old one, so whatever the old one had loaded is gone with it.
void FB_Ads_Calling::LoadInterstitial() {
    dispose(interstitialAd);
    // Cleared together with the discard, so no show is tried on the new slot before its load has
    // succeeded.
    isLoaded = false;
    if (fb_ins_id.empty()) return;  // told once, at start
    interstitialAd = ad_gates::slot(ad_gates::fb, eng::AdFormat::interstitial, fb_ins_id);
    eng::Ref<FB_Ads_Calling> self(this);
    // The answer may arrive after this component is destroyed; the Ref then yields null and the
    // answer is dropped.
    eng::ads().load(interstitialAd, [self](bool ok) {
        if (FB_Ads_Calling* me = self.get()) me->on_loaded(false, ok);
    });
}

void FB_Ads_Calling::LoadInterstitial_Fill() {
    if (!ad_gates::on_android()) return;
    dispose(interstitial_fill_Ad);
    fill_ad_loaded = false;
    if (fb_fill_id.empty()) return;
    interstitial_fill_Ad = ad_gates::slot(ad_gates::fb, eng::AdFormat::interstitial, fb_fill_id);
    eng::Ref<FB_Ads_Calling> self(this);
    eng::ads().load(interstitial_fill_Ad, [self](bool ok) {
        if (FB_Ads_Calling* me = self.get()) me->on_loaded(true, ok);
    });
}

void FB_Ads_Calling::on_loaded(bool fill, bool ok) {
    if (fill) {
        // A failed load needs no action here, because LoadInterstitial_Fill cleared the flag
        // before it started.
        if (ok) fill_ad_loaded = true;
        return;
    }
    isLoaded = ok;
    // didClose marks the time from the close of one interstitial to the next successful load; a
    // failed load leaves it set.
    if (ok) didClose = false;
}

void FB_Ads_Calling::on_closed(bool fill) {
    if (fill) {
        fill_ad_loaded = false;
        LoadInterstitial_Fill();
        return;
    }
    isLoaded = false;
    didClose = true;
    // The new load replaces the slot that was just shown, so each loaded ad serves for one
    // showing.
    LoadInterstitial();
}

void FB_Ads_Calling::ShowInterstitial_Fb() {
    if (ad_gates::advertising_off() || !ad_gates::on_android()) return;
    eng::Ref<FB_Ads_Calling> self(this);
    // The flag is tested first, so show is not called for a slot without a loaded ad. If show
    // itself returns false, control falls through to the reload and the turn is passed on, just as
    // when nothing was loaded.
    if (isLoaded && eng::ads().show(interstitialAd, [self](eng::AdResult) {
            if (FB_Ads_Calling* me = self.get()) me->on_closed(false);
        })) {
        isLoaded = false;
        return;
    }
    LoadInterstitial();
    game_object().send_message(msg::rotate_ads);
}

void FB_Ads_Calling::ShowFill_Fb() {
    if (ad_gates::advertising_off() || !ad_gates::on_android()) return;
    eng::Ref<FB_Ads_Calling> self(this);
    // Works like ShowInterstitial_Fb on the second placement; passing true to on_closed makes the
    // close reload the fill slot and leaves the first one untouched.
    if (fill_ad_loaded && eng::ads().show(interstitial_fill_Ad, [self](eng::AdResult) {
            if (FB_Ads_Calling* me = self.get()) me->on_closed(true);
        })) {
        fill_ad_loaded = false;
        return;
    }
    // Starts the replacement load before handing on the turn, so this placement has a chance to be
    // ready at a later request.
    LoadInterstitial_Fill();
    game_object().send_message(msg::rotate_ads);
}
