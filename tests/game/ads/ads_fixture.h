// The ads object of the game, built from its prefab in an empty headless world on a phone, with
// placement ids in the settings and the fake ad backend answering as each test configures.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/describe.h"
#include "engine/object.h"
#include "engine/platform/ads.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "engine/runner.h"
#include "engine/scene_loader.h"
#include "engine/world.h"

namespace ads_test {

// Slots as the tests expect them in the backend's records: network, format, placement id. The "fb"
// ids repeat the values SetUp puts into the settings, so the two must be changed together.
inline eng::AdSlot fb_ins() { return {"fb", eng::AdFormat::interstitial, "ins-main"}; }
inline eng::AdSlot fb_fill() { return {"fb", eng::AdFormat::interstitial, "ins-fill"}; }
inline eng::AdSlot fb_banner() { return {"fb", eng::AdFormat::banner, "banner-main"}; }
inline eng::AdSlot fb_reward() { return {"fb", eng::AdFormat::rewarded, "reward-main"}; }
inline eng::AdSlot vid_ins() { return {"vidnet", eng::AdFormat::interstitial, ""}; }
inline eng::AdSlot vid_reward() { return {"vidnet", eng::AdFormat::rewarded, "rewardedVideo"}; }
inline eng::AdSlot vid_banner() { return {"vidnet", eng::AdFormat::banner, "bannerPlacement"}; }
inline eng::AdSlot cb_ins() { return {"cb", eng::AdFormat::interstitial, "Default"}; }
inline eng::AdSlot cb_home() { return {"cb", eng::AdFormat::interstitial, "Startup"}; }
inline eng::AdSlot cb_reward() { return {"cb", eng::AdFormat::rewarded, "Default"}; }

// SetUp leaves the backend without fill, so loads fail until a test calls set_fill. Called before
// boot(), it decides how the first loads end; called later, it affects only the loads that follow.
class AdsObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Settings, platform and backend are reached through global functions and not through the
        // runner, so they are set anew for each test. All of it happens before boot(), when the
        // ads object does not exist yet.
        eng::settings().set_environment({
            {"MARKSMAN_ADS_FB_INS_ID", "ins-main"},
            {"MARKSMAN_ADS_FB_FILL_ID", "ins-fill"},
            {"MARKSMAN_ADS_FB_BANNER_ID", "banner-main"},
            {"MARKSMAN_ADS_FB_REWARD_ID", "reward-main"},
            {"MARKSMAN_ADS_VIDNET_GAME_ID", "game-1"},
            {"MARKSMAN_ADS_CB_APP_ID", "cb-app"},
            {"MARKSMAN_ADS_CB_APP_SIGNATURE", "cb-sig"},
            {"MARKSMAN_ADS_TEST_FB_INS_ID", "test-ins"},
            {"MARKSMAN_PROMO_ANDROID_STORE_PREFIX", "market://details?id="},
        });
        // Only the default: a test can pick another platform before it calls boot().
        eng::platform().set_runtime_platform(eng::RuntimePlatform::android);
        eng::ads().set_backend(std::make_unique<eng::FakeAdsBackend>(eng::FakeAdsOptions{.fill = false}));
    }

    // Builds the ads object and lets its first loads answer. `first_component` goes in front of
    // the prefab's own, so it hears every message before the adapters do.
    eng::GameObject& boot(const char* first_component = nullptr) {
        eng::PrefabRef prefab = r.world().load_prefab("prefab:ads/ads_object");
        if (first_component) {
            // The first component has to be in the list before the object is built, so the
            // prefab's JSON is read from disk, extended at the front and parsed as a prefab with a
            // name of its own.
            std::ifstream in(r.world().asset_dir() / "prefabs/ads/ads_object.json");
            nlohmann::json j = nlohmann::json::parse(in);
            j["components"].insert(j["components"].begin(), nlohmann::json{{"type", first_component}});
            prefab = eng::parse_prefab(r.world(), j.dump(), "ads_object_with_spy.json", "ads_object_with_spy");
        }
        eng::GameObject* o = r.world().instantiate(prefab);
        EXPECT_NE(o, nullptr);
        // From here on ads_obj(), on_ads() and send() work; before boot() the reference is empty.
        ads_ = eng::ObjectRef(o);
        r.step(3);
        // Forgets the calls made while starting, so a test's call counts begin at zero after
        // boot().
        fake().clear_calls();
        return *o;
    }

    eng::GameObject& ads_obj() { return *ads_.get(); }
    template <class T>
    T& on_ads() {
        // The component must be on the ads object, as the result is dereferenced straight away.
        return *ads_obj().get_component<T>();
    }
    eng::FakeAdsBackend& fake() { return *eng::ads().fake(); }
    void send(const char* message, const eng::Arg& arg = {}) { ads_obj().send_message(message, arg); }
    int shows_of(const eng::AdSlot& slot) {
        int n = 0;
        // Each equal slot adds 1, so one that was shown twice counts 2.
        for (const eng::AdSlot& s : fake().shown()) n += s == slot;
        return n;
    }

    // Declared before ads_, so the world is destroyed after the reference into it.
    eng::Runner r;
    eng::ObjectRef ads_;
};

}  // namespace ads_test
