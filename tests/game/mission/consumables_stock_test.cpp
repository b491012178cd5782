// Spending consumables in the mission scene: each spend takes one from the
// stored stock and never goes below zero, an item whose effect cannot happen
// (no player, full health, no thrower, no aircraft) stays in stock, and the
// HUD's counters follow the copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/describe.h"
#include "engine/message_log.h"
#include "engine/input/input_script.h"
#include "engine/platform/store.h"
#include "engine/runner.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/mission/consumables/air_strike_movement.h"
#include "game/mission/consumables/store_item_controller.h"
#include "game/mission/game_manager.h"
#include "game/mission/game_starter.h"
#include "game/mission/in_game_gui.h"
#include "game/player/player_damage_controller.h"
#include "support/sent.h"

namespace {

// Records the named messages the consumables send.
struct Stock {
    // A count left out of the braces stays at 2, so start_mission({}) gives two of each and
    // {.rockets = -3} changes the rockets alone.
    int air_strikes = 2, medic_kits = 2, grenades = 2, rockets = 2;
};

struct ItemSpending : ::testing::Test {
    // The world reference and the log depend on the runner, so r has to be declared before both of
    // them.
    eng::Runner r;
    eng::World& w = r.world();
    store_item_controller* items = nullptr;
    eng::GameObject* player = nullptr;
    eng::MessageLog messages{w};
    test::Sent player_probe;   // what the player is sent
    test::Sent thrower_probe;  // what the grenade thrower is sent

    // Loads a fresh mission with the given stock. The counts go into the store before the load,
    // because the controller works from copies of them. Tests call this once per case, and each
    // call looks up the controller and player and renews both probes, since those of the previous
    // load no longer apply.
    void start_mission(const Stock& stock) {
        eng::Store& s = r.store();
        s.set_int("air_strike_count", stock.air_strikes);
        s.set_int("medic_pack_count", stock.medic_kits);
        s.set_int("grenade_count", stock.grenades);
        s.set_int("rocket_count", stock.rockets);
        GameManager::level_no = 1;
        ASSERT_TRUE(r.load("1"));
        items = w.find_object_of_type<store_item_controller>();
        ASSERT_NE(items, nullptr);
        player = w.find_with_tag(eng::Name("Player"));
        // The probes are tied to these particular objects. If a test later points item_picker
        // elsewhere, thrower_probe keeps watching the original thrower.
        player_probe = test::sent_to(messages, *player);
        thrower_probe = test::sent_to(messages, *items->item_picker);
        // The medic kit needs a player with health, so the component is added if the scene's
        // player came without one.
        if (!player->get_component<player_damage_controller>()) player->add_component<player_damage_controller>();
        r.step(1);
        w.find_object_of_type<game_starter>()->start_the_game();
        r.step(1);
    }
    // Requires a player that still has its health component; the cases that destroy either one
    // must not call this afterwards.
    player_damage_controller& health() { return *player->get_component<player_damage_controller>(); }
    int stored(const char* key) { return r.store().get_int(key); }
    // Counts the aircraft in the world, so a second launch can be told from the first still being
    // there.
    int aircraft() {
        std::vector<air_strike_movement*> found;
        w.find_objects_of_type(found);
        return static_cast<int>(found.size());
    }
};

TEST_F(ItemSpending, EachSpendTakesOneFromStockDownToZeroAndNoFurther) {
    struct Case {
        const char* name;
        const char* key;
        // Holds a pointer to a member function, called with the controller as its argument, so one
        // loop can drive all four items.
        std::function<void(store_item_controller&)> spend;
        // Points to the controller's own count, which has to agree with the stored one after each
        // spend.
        int store_item_controller::*copy;
    };
    const Case cases[] = {
        {"air strike", "air_strike_count", &store_item_controller::bombard_enemies,
         &store_item_controller::air_strike_count},
        {"medic kit", "medic_pack_count", &store_item_controller::use_medic_kit,
         &store_item_controller::medic_pack_count},
        {"grenade", "grenade_count", &store_item_controller::consume_grenade, &store_item_controller::grenade_count},
        {"rocket", "rocket_count", &store_item_controller::consume_rocket, &store_item_controller::rocket_count},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_mission({});
        // From a stock of 2 the first two spends leave 1 and 0. The last two find nothing to take
        // and must leave 0 rather than go to -1.
        for (int expected : {1, 0, 0, 0}) {
            // A kit is refused at full health and each kit used heals fully, so the damage is put
            // back before each spend. It makes no difference to the other three items.
            health().overall_damage = 40.0f;  // something to heal each time
            c.spend(*items);
            EXPECT_EQ(stored(c.key), expected);
            EXPECT_EQ(items->*c.copy, expected);
        }
        r.step(1);
    }
}

TEST_F(ItemSpending, EachEffectHappensOncePerSpend) {
    start_mission({});
    health().overall_damage = 60.0f;
    items->use_medic_kit();
    EXPECT_EQ(player_probe.count("use_medic_kit"), 1);
    // Zero damage is full health. The probe only shows that the message was sent; this shows that
    // the health component acted on it.
    EXPECT_EQ(health().overall_damage, 0.0f);  // the player's own health took the message
    items->consume_grenade();
    EXPECT_EQ(thrower_probe.count("Grenade"), 1);
    items->bombard_enemies();
    r.step(1);
    EXPECT_EQ(aircraft(), 1);
    // The first aircraft is still in its 8 s life, so a second launch brings the count to 2 rather
    // than back to 1.
    items->bombard_enemies();
    r.step(1);
    EXPECT_EQ(aircraft(), 2);
    items->bombard_enemies();  // none left
    r.step(1);
    EXPECT_EQ(aircraft(), 2);
}

TEST_F(ItemSpending, AnItemWhoseEffectCannotHappenStaysInStock) {
    struct Case {
        const char* name;
        // Receives the fixture itself, so a case can take away the player, the aircraft template
        // or the thrower after the mission has started.
        std::function<void(ItemSpending&)> break_it;
        std::function<void(store_item_controller&)> spend;
        const char* key;
        const char* log;  // expected log line, if any
    };
    // Each case removes one thing that the effect needs. The first removes nothing: a player who
    // has just started has no damage, and that alone makes the kit useless. An object that is
    // switched off counts as missing, just like one that was destroyed. The env object stands in
    // for a thrower that exists and is active but has nothing on it to throw a grenade.
    const Case cases[] = {
        {"medic kit at full health", [](ItemSpending&) {}, &store_item_controller::use_medic_kit,
         "medic_pack_count", nullptr},
        {"medic kit without a player", [](ItemSpending& t) { eng::destroy(*t.player); },
         &store_item_controller::use_medic_kit, "medic_pack_count", nullptr},
        {"medic kit for a player without health",
         [](ItemSpending& t) { eng::destroy(*t.player->get_component<player_damage_controller>()); },
         &store_item_controller::use_medic_kit, "medic_pack_count", nullptr},
        {"air strike without a player", [](ItemSpending& t) { eng::destroy(*t.player); },
         &store_item_controller::bombard_enemies, "air_strike_count", "Player not found"},
        {"air strike with the player switched off", [](ItemSpending& t) { t.player->set_active(false); },
         &store_item_controller::bombard_enemies, "air_strike_count", "Player not found"},
        {"air strike without an aircraft template", [](ItemSpending& t) { t.items->jet = nullptr; },
         &store_item_controller::bombard_enemies, "air_strike_count", "no jet template"},
        {"grenade without a thrower object", [](ItemSpending& t) { eng::destroy(*t.items->item_picker); },
         &store_item_controller::consume_grenade, "grenade_count", nullptr},
        {"grenade with the thrower switched off", [](ItemSpending& t) { t.items->item_picker->set_active(false); },
         &store_item_controller::consume_grenade, "grenade_count", nullptr},
        {"grenade with nothing on the thrower that throws",
         [](ItemSpending& t) { t.items->item_picker = eng::ObjectRef(t.w.find_with_tag(eng::Name("env"))); },
         &store_item_controller::consume_grenade, "grenade_count", nullptr},
        {"rocket without a player", [](ItemSpending& t) { eng::destroy(*t.player); },
         &store_item_controller::consume_rocket, "rocket_count", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new mission for each case undoes the damage done by the one before and puts the stock
        // back to 2.
        start_mission({});
        c.break_it(*this);
        r.step(1);  // destroys are deferred to the end of the frame
        c.spend(*items);
        r.step(1);
        // Still the 2 that the mission started with: the spend has to find out that the effect
        // cannot happen before it takes anything from stock.
        EXPECT_EQ(stored(c.key), 2);
        EXPECT_EQ(aircraft(), 0);
        EXPECT_EQ(thrower_probe.count("Grenade"), 0);
        // A null log means the case expects no particular line, not that the log must be empty.
        if (c.log) {
            EXPECT_TRUE(r.log().contains(c.log));
        }
    }
}

TEST_F(ItemSpending, StockChangedElsewhereCountsOnlyAfterARereadAndNegativeStockSpendsNothing) {
    start_mission({.rockets = -3});
    items->consume_rocket();
    EXPECT_EQ(stored("rocket_count"), -3);  // nothing to take: the stored value is left alone
    r.store().set_int("medic_pack_count", 7);  // bought in the in-mission store
    health().overall_damage = 10.0f;
    // The spend subtracts from the controller's copy and stores the result: 2 - 1 = 1 is written
    // over the 7.
    items->use_medic_kit();
    EXPECT_EQ(stored("medic_pack_count"), 1);  // the copy was still 2
    r.store().set_int("medic_pack_count", 7);
    // Rereading brings the copy up to 7, so the next spend stores 7 - 1 = 6. Code that changes the
    // stored stock during a mission has to call this before the next spend, or its change is
    // overwritten.
    items->calculate_variable_values();
    // The first kit healed the player, so a new wound is needed for the second to be accepted.
    health().overall_damage = 10.0f;
    items->use_medic_kit();
    EXPECT_EQ(stored("medic_pack_count"), 6);
}

TEST_F(ItemSpending, TheHudCountersFollowEverySpend) {
    // The four counts are all different, so a counter wired to the wrong item would show a wrong
    // number.
    start_mission({.air_strikes = 1, .medic_kits = 3, .grenades = 2, .rockets = 5});
    InGameGUI* hud = w.find_object_of_type<InGameGUI>();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->total_air_strikes, 1);
    EXPECT_EQ(hud->total_rocket_pack, 5);
    EXPECT_EQ(hud->total_grenade_packs, 2);
    // No step runs between the two spends and the checks below, so the counters have to be brought
    // up to date within the spend and not on a later frame.
    items->bombard_enemies();
    items->consume_rocket();
    EXPECT_EQ(hud->total_air_strikes, 0);
    EXPECT_EQ(hud->total_rocket_pack, 4);
    // Nothing was spent from the kits, so their counter keeps its starting 3. The test never puts
    // shields in the store, and their counter reads 0.
    EXPECT_EQ(hud->total_medic_packs, 3);
    EXPECT_EQ(hud->total_shields, 0);
}

TEST_F(ItemSpending, TheHudAirStrikeButtonLaunchesOneAircraftAndTheLastStrikeEmptiesTheStock) {
    start_mission({.air_strikes = 1});
    eng::Button* strike_button = nullptr;
    std::vector<eng::Button*> buttons;
    w.find_objects_of_type(buttons);
    // The button is recognised by the method it is set to call, so the test does not depend on its
    // name or its place in the HUD.
    for (eng::Button* b : buttons)
        if (b->method == "air_strike_pressed") strike_button = b;
    ASSERT_NE(strike_button, nullptr) << "the HUD has an air-strike button";
    eng::InputScript finger(r);
    // Taps the centre of the button's area on screen, so the press takes the route of a real touch
    // instead of calling the controller directly.
    finger.tap(strike_button->get_component<eng::RectTransform>()->screen_rect().center());
    // Gives the new aircraft a step in the world before it is counted.
    r.step(1);
    EXPECT_EQ(aircraft(), 1);
    EXPECT_EQ(stored("air_strike_count"), 0);
    EXPECT_EQ(w.find_object_of_type<InGameGUI>()->total_air_strikes, 0);
}

// The medic sound says a kit was used: the HUD's medic button at full health spends
// nothing and stays quiet; wounded, it heals, spends one and sounds once.
TEST_F(ItemSpending, TheMedicButtonSoundsOnlyWhenAKitIsSpent) {
    start_mission({.medic_kits = 2});
    eng::GameObject* camera = w.find_with_tag(eng::Name("MainCamera"));
    ASSERT_NE(camera, nullptr);
    // Listens to the main camera, the object that is sent the sound message.
    test::Sent sounds = test::sent_to(messages, *camera);
    eng::Button* medic_button = nullptr;
    std::vector<eng::Button*> buttons;
    w.find_objects_of_type(buttons);
    for (eng::Button* b : buttons)
        if (b->method == "medi_kit_pressed") medic_button = b;
    ASSERT_NE(medic_button, nullptr) << "the HUD has a medic button";
    eng::InputScript finger(r);
    const eng::Vec2 at = medic_button->get_component<eng::RectTransform>()->screen_rect().center();

    // The results are read straight after the tap with no step between, so the tap has to play the
    // whole press through by itself.
    finger.tap(at);  // full health
    EXPECT_EQ(sounds.count("play_medic_sound"), 0);
    EXPECT_EQ(stored("medic_pack_count"), 2);

    health().overall_damage = 30.0f;
    finger.tap(at);
    // The probe counts from the start of the test, so 1 here means that the first tap added
    // nothing and the second sounded once.
    EXPECT_EQ(sounds.count("play_medic_sound"), 1);
    EXPECT_EQ(stored("medic_pack_count"), 1);
    EXPECT_EQ(health().overall_damage, 0.0f);
}

// Like the medic kit, the air strike and the grenade sound only when the press spends
// one: with no aircraft or no thrower to use it the button stays quiet.
TEST_F(ItemSpending, TheStrikeAndGrenadeButtonsSoundOnlyWhenTheirItemIsUsed) {
    struct Case {
        const char* name;
        const char* button;
        const char* key;
        // Left empty for the cases where the item works. Whether it is set also decides further
        // down if a spend is expected.
        std::function<void(ItemSpending&)> break_it;
    };
    const Case cases[] = {
        {"air strike", "air_strike_pressed", "air_strike_count", nullptr},
        {"air strike without an aircraft", "air_strike_pressed", "air_strike_count",
         [](ItemSpending& t) { t.items->jet = nullptr; }},
        {"grenade", "grenade_pressed", "grenade_count", nullptr},
        {"grenade with the thrower switched off", "grenade_pressed", "grenade_count",
         [](ItemSpending& t) { t.items->item_picker->set_active(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_mission({});
        // Calling an empty std::function throws, so it is tested first.
        if (c.break_it) c.break_it(*this);
        // Taken after start_mission(), because each load brings its own camera and a probe on the
        // earlier one would hear nothing of this press.
        test::Sent sounds = test::sent_to(messages, *w.find_with_tag(eng::Name("MainCamera")));
        eng::Button* button = nullptr;
        std::vector<eng::Button*> buttons;
        w.find_objects_of_type(buttons);
        for (eng::Button* b : buttons)
            if (b->method == c.button) button = b;
        ASSERT_NE(button, nullptr);
        eng::InputScript finger(r);
        finger.tap(button->get_component<eng::RectTransform>()->screen_rect().center());
        // The mission starts with 2, so this is 1 when the press used the item and 0 when it was
        // refused.
        const int spent = 2 - stored(c.key);
        EXPECT_EQ(spent, c.break_it ? 0 : 1);
        // The strike and the grenade use the same sound message as the medic kit. Comparing its
        // count with the number spent covers both outcomes: one sound for one item, silence for
        // none.
        EXPECT_EQ(sounds.count("play_medic_sound"), spent);
    }
}

}  // namespace
