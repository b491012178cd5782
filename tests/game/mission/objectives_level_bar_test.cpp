// The header level bar (unlocked missions out of 60, the player character's
// picture and name by weapon) and the object shown only after enough missions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/describe.h"
#include "engine/platform/store.h"
#include "engine/runner.h"
#include "engine/ui/graphic.h"
#include "game/mission/in_game_gui.h"
#include "game/menus/level_bar_filling.h"
#include "game/mission/objectives/level_complete_check.h"

namespace {

// Builds the level bar prefab beside a minimal HUD and compares what it shows after one frame with
// a table of expected values. The rows differ in the stored keys, levels_unlocked and
// weapon_sel_1, which are written before the bar's first frame. The later tests cover a component
// that shows or hides its own object by the same unlocked count.
eng::AssetId picture(int n) { return {"sprite", "player/" + std::to_string(n)}; }

struct LevelBar : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::GameObject* bar = nullptr;

    // A HUD with pictures 0..4 and the bar prefab; the stored keys are set before the first frame.
    void show(const char* authored_name = "Authored") {
        // Kept dormant until the pictures are in the list, so the GUI never wakes with an empty
        // one.
        eng::GameObject& hud = w.create_dormant("HUD", nullptr);
        hud.set_tag(eng::Name("ingamegui"));
        InGameGUI& gui = hud.add_component<InGameGUI>();
        for (int i = 0; i < 5; ++i) gui.header_player_sprites.push_back(picture(i));
        w.wake(hud);
        bar = w.instantiate(w.load_prefab("mission/level_bar"));
        ASSERT_NE(bar, nullptr);
        // Marker values set before the first frame: if "authored" is still there afterwards, the
        // bar left that part alone.
        image("Picture").sprite = {"sprite", "authored"};
        text("Name").set_text(authored_name);
        r.step(1);
    }
    // The path is relative to the bar, and the result is used unchecked: show() must have run, and
    // the child must exist with an Image on it.
    eng::Image& image(const char* path) { return *bar->transform().find(path)->get_component<eng::Image>(); }
    eng::Text& text(const char* path) { return *bar->transform().find(path)->get_component<eng::Text>(); }
};

TEST_F(LevelBar, FillsByUnlockedMissionsOutOfBothCampaigns) {
    struct Case {
        int unlocked;  // 0: key absent (first, before anything is stored)
        float fill;
        const char* number;
    };
    // An absent key counts as one mission, 1/60. Twelve give 12/60 = 0.2. At 61 the fill stops at
    // 1.0 while the number still reads 61.
    for (const Case& c : {Case{0, 1.0f / 60.0f, "1"}, Case{12, 0.2f, "12"}, Case{30, 0.5f, "30"},
                          Case{60, 1.0f, "60"}, Case{61, 1.0f, "61"}}) {
        SCOPED_TRACE(c.unlocked);
        if (c.unlocked) r.store().set_int("levels_unlocked", c.unlocked);
        show();
        EXPECT_NEAR(image("Bar/Fill").fill_amount, c.fill, 1e-6f);
        EXPECT_EQ(text("Number").text, c.number);
        // Both go before the next row, so that the tag lookup finds the new HUD and not this one.
        eng::destroy(*bar);
        eng::destroy(*w.find_with_tag(eng::Name("ingamegui")));
        r.step(1);
    }
}

TEST_F(LevelBar, PictureAndNameFollowTheSelectedWeapon) {
    struct Case {
        int weapon;
        eng::AssetId picture;
        const char* name;
    };
    // Weapons 0 and 1 share picture 1. Weapon 4 has a picture but no name of its own, so the
    // authored name stays.
    const Case cases[] = {
        {0, picture(1), "CYLON-62"},
        {1, picture(1), "CYLON-62"},
        {2, picture(2), "KRYTEN"},
        {3, picture(3), "RO-BUSTER-89"},
        {4, picture(4), "Authored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        r.store().set_int("weapon_sel_1", c.weapon);
        show();
        EXPECT_EQ(image("Picture").sprite, c.picture);
        EXPECT_EQ(text("Name").text, c.name);
        eng::destroy(*bar);
        eng::destroy(*w.find_with_tag(eng::Name("ingamegui")));
        r.step(1);
    }
    // All rows share one runner and so one log; a single look at the end covers the five weapons.
    EXPECT_FALSE(r.log().contains("no player picture"));
}

TEST_F(LevelBar, AWeaponWithoutAPictureKeepsTheAuthoredOneWithOneWarning) {
    // The HUD holds pictures 0 to 4, so 9 lies past the end of the list.
    r.store().set_int("weapon_sel_1", 9);
    show();
    EXPECT_EQ(image("Picture").sprite, (eng::AssetId{"sprite", "authored"}));
    EXPECT_EQ(text("Name").text, "Authored");
    EXPECT_EQ(r.log().count_containing("no player picture for weapon 9"), 1);
}

TEST(LevelCompleteCheck, ShownOnlyOnceMoreMissionsThanItsThresholdAreUnlocked) {
    struct Case {
        int unlocked;  // 0: key absent
        bool visible;
    };
    // Hidden at 5 and visible at 6: the default threshold is 5, and the count must exceed it, not
    // just equal it.
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{5, false}, Case{6, true}, Case{12, true}}) {
        SCOPED_TRACE(c.unlocked);
        // A new runner for each row, so the key stored by one row cannot reach the next.
        eng::Runner r;
        if (c.unlocked) r.store().set_int("levels_unlocked", c.unlocked);
        eng::GameObject& o = r.world().create_dormant("Badge", nullptr);
        o.add_component<level_complete_check>();
        r.world().wake(o);
        r.step(1);
        EXPECT_EQ(o.active_self(), c.visible);
    }
}

TEST(LevelCompleteCheck, ChecksAgainEachTimeItIsShown) {
    eng::Runner r;
    r.store().set_int("levels_unlocked", 6);
    eng::GameObject& o = r.world().create_object("Badge");
    level_complete_check& check = o.add_component<level_complete_check>();
    // Set before the first frame, when the check compares 6 with 8 and hides the object.
    check.after_which_level_enable_it = 8;
    r.step(1);
    EXPECT_FALSE(o.active_self());
    r.store().set_int("levels_unlocked", 9);
    // The new count alone does not bring the badge back; it has to be switched on again, and then
    // 9 > 8 lets it stay.
    o.set_active(true);
    r.step(1);
    EXPECT_TRUE(o.active_self());
    check.after_which_level_enable_it = 10;
    o.set_active(false);
    o.set_active(true);
    // No frame is stepped here: the check runs inside set_active, and 9 is not above 10.
    EXPECT_FALSE(o.active_self());
}

}  // namespace
