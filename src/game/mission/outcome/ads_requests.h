// The advertising requests the mission HUD makes, as named messages to the ads
// object, each behind its gate: banners need the ads-release flag, the pause
// interstitial needs the country check, and nothing shows once ads are removed.
#pragma once
#include "engine/ref.h"

namespace hud_ads {

// Stored "ads_removed" is 1.
bool removed();
// The country check lets advertising through (or is switched off).
bool country_allows();

// "show_banner" with kind ("fb", "vidnet") when advertising is released.
void show_banner(const eng::ObjectRef& ads, const char* kind);
void hide_banner(const eng::ObjectRef& ads);
// An interstitial request that the country check also gates ("start_ad_wdout_fb").
void request_interstitial(const eng::ObjectRef& ads, const char* message);
// An interstitial request gated only by the removal switch ("start_ad").
// True when it was sent.
bool request_end_interstitial(const eng::ObjectRef& ads);

}  // namespace hud_ads
