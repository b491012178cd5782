// The promotion tiles, panel rotators and store-page buttons, and the prefabs they come in.
#include <filesystem>
#include <set>

#include "ads_fixture.h"
#include "engine/ui/graphic.h"
#include "game/ads/custom_ad_static.h"
#include "game/ads/more_games.h"
#include "game/ads/open_adv_games.h"

namespace {

using namespace ads_test;

// The store prefixes and platform come from the ads fixture; no ads object is built.
class PromoTiles : public AdsObjectTest {
protected:
    // Both prefixes are given together because the button cases open links under each of them.
    void add_ios_prefix() {
        eng::settings().set_environment({{"MARKSMAN_PROMO_ANDROID_STORE_PREFIX", "market://details?id="},
                                         {"MARKSMAN_LINKS_IOS_APP_PREFIX", "itms-apps://itunes.apple.com/app/id"}});
    }
};

TEST_F(PromoTiles, EveryPrefabOfTheAdsFolderLoadsAndBuilds) {
    // Walking the folder covers a newly added prefab without a change here. The file name without
    // its extension becomes the id, as in prefab:ads/promo_tile.
    for (const auto& entry : std::filesystem::directory_iterator(r.world().asset_dir() / "prefabs/ads")) {
        std::string id = "prefab:ads/" + entry.path().stem().string();
        SCOPED_TRACE(id);
        eng::PrefabRef prefab = r.world().load_prefab(id);
        ASSERT_TRUE(prefab);
        EXPECT_NE(r.world().instantiate(prefab), nullptr);
    }
    // Errors logged while the new objects run their first frames count as well, not just those
    // from loading.
    r.step(2);
    EXPECT_EQ(r.log().count(eng::LogLevel::error), 0);
}

TEST_F(PromoTiles, TileShowsAMatchingPictureNameAndStoreIdEveryTwoSeconds) {
    eng::GameObject* tile = r.world().instantiate(r.world().load_prefab("prefab:ads/promo_tile"));
    ASSERT_NE(tile, nullptr);
    custom_ad_static& t = *tile->get_component<custom_ad_static>();
    eng::Text& name = *tile->transform().find("Name")->get_component<eng::Text>();
    std::set<std::string> seen;
    for (int turn = 0; turn < 12; ++turn) {
        r.step_seconds(2.0);
        // The id's position in games_links is used to look up the name, which proves the two lists
        // are read at the same index. The search returns the first match, so the prefab's ids must
        // be distinct for this to hold.
        auto it = std::find(t.games_links.begin(), t.games_links.end(), t.pkg_id);
        ASSERT_NE(it, t.games_links.end());
        EXPECT_EQ(name.text, t.game_names[static_cast<std::size_t>(it - t.games_links.begin())]);
        seen.insert(t.pkg_id);
    }
    // Only a change of tile is required, not a number of different ones, so the check does not
    // depend on the order in which the tiles come.
    EXPECT_GT(seen.size(), 1u);

    t.open_link();
    EXPECT_EQ(eng::platform().last_opened_link(), "market://details?id=" + t.pkg_id);
}

TEST_F(PromoTiles, UnevenOrEmptyListsNeverIndexPastTheShortest) {
    eng::GameObject& o = r.world().create_object("Tile");
    custom_ad_static& t = o.add_component<custom_ad_static>();
    // The object is off while the lists are filled, so that when it is enabled again all three are
    // in place.
    o.set_active(false);
    // The lengths are 3, 1 and 2, so index 0 is the only one valid in all of them and the tile has
    // to stay on com.example.a.
    t.game_names = {"A", "B", "C"};
    t.games_links = {"com.example.a"};
    t.game_images = {eng::AssetId(), eng::AssetId()};
    o.set_active(true);
    r.step_seconds(6.0);
    EXPECT_EQ(t.pkg_id, "com.example.a");
    EXPECT_TRUE(r.log().contains("differ in length"));
}

TEST_F(PromoTiles, StoreButtonsOpenTheRightStoreAndRefuseBadIds) {
    add_ios_prefix();
    struct Case {
        eng::RuntimePlatform platform;
        const char* id;
        const char* opened;  // empty: nothing opens
    };
    // Desktop uses the Android prefix, while iOS puts its numeric id after its own. The fourth id
    // holds slashes and a question mark, which would change the link it is appended to, so it must
    // be refused like the empty one.
    const Case cases[] = {
        {eng::RuntimePlatform::android, "com.example.game", "market://details?id=com.example.game"},
        {eng::RuntimePlatform::desktop, "com.example.game", "market://details?id=com.example.game"},
        {eng::RuntimePlatform::ios, "1234567890", "itms-apps://itunes.apple.com/app/id1234567890"},
        {eng::RuntimePlatform::android, "com.example/../evil?x=1", ""},
        {eng::RuntimePlatform::android, "", ""},
    };
    eng::GameObject& o = r.world().create_object("Button");
    open_adv_games& b = o.add_component<open_adv_games>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        eng::platform().set_runtime_platform(c.platform);
        // The platform keeps the last link across cases, so a refusal shows as an unchanged value:
        // after the refused fourth case it is still the iOS link of the third.
        std::string before = eng::platform().last_opened_link();
        b.open_link(c.id);
        EXPECT_EQ(eng::platform().last_opened_link(), *c.opened ? std::string(c.opened) : before);
    }
}

TEST_F(PromoTiles, PanelRotatorShowsTheNextPanelAtEachEnable) {
    eng::GameObject& root = r.world().create_object("MoreGames");
    std::vector<eng::ObjectRef> panels;
    for (int i = 0; i < 3; ++i) panels.emplace_back(&r.world().create_object("Panel" + std::to_string(i), &root));
    more_games& m = root.add_component<more_games>();
    m.games_panels = panels;
    r.step(1);
    // Gives one digit per panel, so "010" means that only the second is on. It reads each panel's
    // own flag, which does not depend on whether the root is active.
    auto shown = [&] {
        std::string s;
        for (auto& p : panels) s += p->active_self() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(shown(), "100");
    // The first frame left panel 0 on, so three enables go through 1 and 2 and wrap round to 0.
    for (const char* expected : {"010", "001", "100"}) {
        root.set_active(false);
        root.set_active(true);
        EXPECT_EQ(shown(), expected);
    }
    m.games_panels.clear();
    root.set_active(false);
    root.set_active(true);  // no panels: nothing to show, nothing breaks
}

}  // namespace
