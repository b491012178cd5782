// Weapon selection driven through its buttons: the cards on show, buying a
// weapon, equipping it, upgrading its stats and starting the mission; and the
// card carousel, the price reading and the smaller upgrade widgets on fixtures.
#include "menu_fixture.h"

#include "engine/platform/store.h"
#include "engine/scene_loader.h"
#include "engine/ui/graphic.h"
#include "game/menus/guns.h"
#include "game/menus/inventory.h"
#include "game/menus/weapon_selection.h"
#include "game/mission/game_manager.h"
#include "game/state/game_data.h"

using menutest::MenuTest;

namespace {

// All object paths in the Weapons tests for cards and rows are built on this one, so a panel that
// moves in the scene has to be followed here and in the few paths below that spell it out in full.
constexpr const char* panel = "Canvas/CharacterSelection";

std::string card(int n) { return std::string(panel) + "/Cards/Card" + std::to_string(n); }
// The upgrade rows sit under the card's Owned part: row(1, "Damage") gives
// "Canvas/CharacterSelection/Cards/Card1/Owned/Upgrade/Damage". They are therefore out of sight on
// a card that is still locked.
std::string row(int n, const char* stat) { return card(n) + "/Owned/Upgrade/" + stat; }

struct Weapons : MenuTest {
    // Opens the weapon selection the way the player does: play, then mission 1.
    void open_weapons(int coins) {
        r.store().set_int("language_selected", 1);
        // The balance goes into the store before the menu opens. Tests that need other stored
        // values, such as an unlocked weapon, likewise set them before they call this.
        r.store().set_int("total_coins", coins);
        open_menu();
        press("Canvas/MainPanel/PlayButton");
        press("Canvas/LevelSelection/MissionList/Content/Mission1/Open");
        // A failed ASSERT leaves only this helper, not the test that called it, so the test's own
        // checks still run and fail after it.
        ASSERT_TRUE(showing(panel));
        // The two presses above may have made sounds of their own; clearing them lets a test count
        // only what its own presses cause.
        sounds().clear();
    }
    // Returns 0 when no card is on show. A second card turns the result to -1, and a third keeps
    // it there because -1 also counts as true: cards 1, 2 and 3 together give 1, -1, -1.
    int shown_card() {
        int shown = 0;
        for (int n = 1; n <= 3; ++n)
            if (showing(card(n))) shown = shown ? -1 : n;  // -1: more than one
        return shown;
    }
    float bar(int n, const char* stat) {
        return at(row(n, stat) + "/Bar/Fill")->get_component<eng::Image>()->fill_amount;
    }
};

TEST_F(Weapons, AFreshInstallOwnsWeaponOneOnly) {
    open_weapons(10);
    EXPECT_EQ(shown_card(), 1);
    EXPECT_TRUE(showing(card(1) + "/Owned"));
    EXPECT_FALSE(showing(card(1) + "/Locked"));
    EXPECT_TRUE(showing(card(1) + "/Owned/EquipButtons/Equipped"));
    // The store started without this key, so the 1 was written while the selection opened.
    EXPECT_EQ(r.store().get_int("weapons_unlocked_1"), 1);
    press(card(1) + "/NextButton");
    EXPECT_EQ(shown_card(), 2);
    EXPECT_TRUE(showing(card(2) + "/Locked"));
    EXPECT_FALSE(showing(card(2) + "/Owned"));  // no play button on a card not owned
    EXPECT_EQ(text_of(card(2) + "/Locked/PriceText"), "500");
    press(card(2) + "/NextButton");
    EXPECT_TRUE(showing(card(3) + "/Locked"));
    // A card writes its ownership key when it is first shown.
    EXPECT_EQ(r.store().get_int("weapons_unlocked_2", -1), 0);
    // The default of -1 is what tells a key written as 0 from one that was never written; with a
    // default of 0 both would look the same.
    EXPECT_EQ(r.store().get_int("weapons_unlocked_3", -1), 0);
}

TEST_F(Weapons, WeaponOneIsOwnedEvenWhenTheStoreSaysOtherwise) {
    // The wrong value must be stored before the selection opens, because opening it is what puts
    // the 1 back.
    r.store().set_int("weapons_unlocked_1", 0);
    open_weapons(10);
    EXPECT_EQ(r.store().get_int("weapons_unlocked_1"), 1);
    EXPECT_TRUE(showing(card(1) + "/Owned"));
}

TEST_F(Weapons, BuyingWeaponTwoWithEnoughCoinsOwnsAndSelectsIt) {
    // The price is 500, so 600 coins leave 100, both in the store and in the coin display checked
    // at the end.
    open_weapons(600);
    press(card(1) + "/NextButton");
    press(card(2) + "/Locked/BuyButton");
    EXPECT_EQ(r.store().get_int("total_coins"), 100);
    EXPECT_EQ(r.store().get_int("weapons_unlocked_2"), 1);
    // Buying also equips: the selection moves from weapon 1 to 2 without a press on Equip, and the
    // card changes from Locked to Owned while it stays on show.
    EXPECT_EQ(r.store().get_int("weapon_sel_1"), 2);
    EXPECT_EQ(shown_card(), 2);
    EXPECT_TRUE(showing(card(2) + "/Owned"));
    EXPECT_FALSE(showing(card(2) + "/Locked"));
    EXPECT_TRUE(showing(card(2) + "/Owned/EquipButtons/Equipped"));
    EXPECT_EQ(sounds().count("play_buy_sound"), 1);
    EXPECT_EQ(text_of("Canvas/CharacterSelection/Coins/Value"), "100");
}

TEST_F(Weapons, BuyingWithOneCoinTooFewOpensTheNoticeAndChangesNothing) {
    // One coin below the price of 500, the nearest balance that must be refused. A balance equal
    // to the price is not tried here.
    open_weapons(499);
    press(card(1) + "/NextButton");
    press(card(2) + "/Locked/BuyButton");
    EXPECT_EQ(r.store().get_int("total_coins"), 499);
    EXPECT_EQ(r.store().get_int("weapons_unlocked_2"), 0);
    EXPECT_EQ(r.store().get_int("weapon_sel_1"), 1);
    EXPECT_TRUE(showing("Canvas/NecPanel"));
    // The notice takes the place of the weapon panel, so the two are not on show together.
    EXPECT_FALSE(showing(panel));
    EXPECT_EQ(sounds().count("play_buy_sound"), 0);
}

TEST_F(Weapons, TheCarouselWrapsAroundBothWays) {
    open_weapons(10);
    // Previous from card 1 would be 0, which has no card, so the carousel goes to the last one, 3.
    press(card(1) + "/PrevButton");
    EXPECT_EQ(shown_card(), 3);
    press(card(3) + "/NextButton");  // passes 4
    EXPECT_EQ(shown_card(), 1);
    EXPECT_EQ(sounds().count("Click"), 2);
}

TEST_F(Weapons, EquippingAnOwnedWeaponSelectsIt) {
    // Stored as owned before opening, so that card 3 offers its Equip button instead of a price.
    r.store().set_int("weapons_unlocked_3", 1);
    open_weapons(10);
    press(card(1) + "/PrevButton");
    ASSERT_EQ(shown_card(), 3);
    // Weapon 1 is still the selected one at this point. Showing card 3 does not select it; the
    // press on Equip does.
    EXPECT_TRUE(showing(card(3) + "/Owned/EquipButtons/Equip"));
    press(card(3) + "/Owned/EquipButtons/Equip");
    EXPECT_EQ(r.store().get_int("weapon_sel_1"), 3);
    EXPECT_TRUE(showing(card(3) + "/Owned/EquipButtons/Equipped"));
    EXPECT_FALSE(showing(card(3) + "/Owned/EquipButtons/Equip"));
}

TEST_F(Weapons, PlayHandsTheCardAndItsLevelsToTheMissionAndLoadsIt) {
    r.store().set_int("weapons_unlocked_2", 1);
    r.store().set_int("weapon_2_clipsize", 3);
    r.store().set_int("weapon_2_stability", 2);
    open_weapons(10);
    // Rows of cards not yet shown have not written their levels; damage of weapon 2 is absent.
    r.store().set_int("weapon_2_damage", 0);
    press(card(1) + "/NextButton");
    press(card(2) + "/Owned/PlayButton");
    game_data* data = game_data::Instance();
    // Weapon 2 was never equipped in this test: pressing Play on its card is enough to store it as
    // the selected weapon.
    EXPECT_EQ(r.store().get_int("weapon_sel_1"), 2);
    EXPECT_EQ(data->ist_clip_size, 3);
    // The stability level, stored as 2 above, reaches the mission in the field named zoom.
    EXPECT_EQ(data->zoom, 2);
    // The stored 0 is passed on as it is and not raised to a row's first level, since the key was
    // already there when the card was shown.
    EXPECT_EQ(data->ist_damage, 0);
    EXPECT_FALSE(showing(panel));
    EXPECT_TRUE(showing("Canvas/LoadingPanel"));
    // The mission number comes from the Mission1 button pressed in open_weapons(), not from
    // anything on the weapon card.
    EXPECT_EQ(GameManager::level_no, 1);
}

TEST_F(Weapons, BackReturnsToTheMissionSelection) {
    open_weapons(10);
    press("Canvas/CharacterSelection/BackButton");
    EXPECT_TRUE(showing("Canvas/LevelSelection"));
    EXPECT_FALSE(showing(panel));
    EXPECT_EQ(sounds().count("play_back_sound"), 1);
}

// ---------------------------------------------------------------- upgrades

TEST_F(Weapons, AnUpgradePaysTheListedPriceAndFillsTheBar) {
    // The coins go 1000 - 120 = 880 for level 2, then 880 - 240 = 640 for level 3. The price shown
    // in a row is that of the next level, so it changes after each purchase.
    open_weapons(1000);
    EXPECT_EQ(r.store().get_int("weapon_1_damage"), 1);  // the row's first level
    EXPECT_EQ(text_of(row(1, "Damage") + "/Price"), "120");
    EXPECT_NEAR(bar(1, "Damage"), 1.0f / 3.0f, 1e-6f);  // level 1 of 3
    press(row(1, "Damage") + "/UpgradeButton");
    EXPECT_EQ(r.store().get_int("weapon_1_damage"), 2);
    EXPECT_EQ(r.store().get_int("total_coins"), 880);
    EXPECT_NEAR(bar(1, "Damage"), 2.0f / 3.0f, 1e-6f);
    EXPECT_EQ(text_of(row(1, "Damage") + "/Price"), "240");
    EXPECT_EQ(sounds().count("play_upgrade_sound"), 1);
    press(row(1, "Damage") + "/UpgradeButton");
    EXPECT_EQ(r.store().get_int("weapon_1_damage"), 3);
    EXPECT_EQ(r.store().get_int("total_coins"), 640);
    EXPECT_FLOAT_EQ(bar(1, "Damage"), 1.0f);  // the top level is a full bar
    // At the last level the button goes and "MAX" shows.
    EXPECT_FALSE(showing(row(1, "Damage") + "/UpgradeButton"));
    EXPECT_FALSE(showing(row(1, "Damage") + "/Price"));
    EXPECT_TRUE(showing(row(1, "Damage") + "/Maxed"));
}

TEST_F(Weapons, AnUpgradeAtTheLastLevelIsRefused) {
    // A level already stored is kept when the row first shows; only an absent key gets the first
    // level, as the damage row does in the test above.
    r.store().set_int("weapon_1_health", 3);
    open_weapons(1000);
    EXPECT_TRUE(showing(row(1, "Health") + "/Maxed"));
    auto* health = at(row(1, "Health"))->get_component<inventory>();
    health->upgrade_pressed();  // reachable by name even with its button gone
    EXPECT_EQ(r.store().get_int("weapon_1_health"), 3);
    EXPECT_EQ(r.store().get_int("total_coins"), 1000);
    EXPECT_TRUE(r.log().contains("upgrade row weapon_1_health: already at its last level 3"));
}

TEST_F(Weapons, AnUpgradeWithoutTheCoinsOpensTheNoticeOverTheCard) {
    open_weapons(50);
    press(row(1, "Clipsize") + "/UpgradeButton");
    // Level 1 is what the row itself wrote on opening. The 50 coins are short of the listed 100,
    // so neither the level nor the balance moves.
    EXPECT_EQ(r.store().get_int("weapon_1_clipsize"), 1);
    EXPECT_EQ(r.store().get_int("total_coins"), 50);
    EXPECT_TRUE(showing("Canvas/NecPanel"));
    EXPECT_FALSE(showing(card(1) + "/Owned/Upgrade"));
}

TEST_F(Weapons, TheShownPriceTextDoesNotDecideThePrice) {
    open_weapons(150);
    // The text is changed after the row has written it, so the label now disagrees with the price
    // list. If the label were read, 149 coins would be left instead of 50.
    at(row(1, "Clipsize") + "/Price")->get_component<eng::Text>()->text = "1";
    press(row(1, "Clipsize") + "/UpgradeButton");
    EXPECT_EQ(r.store().get_int("total_coins"), 50);  // the listed 100, not the text
}

// ---------------------------------------------------------------- fixtures

// A carousel whose entry 0 is an object too, so showing it would be seen.
struct Carousel : ::testing::Test {
    // The world reference below is bound to this runner, so the runner has to be declared first.
    eng::Runner r;
    eng::World& w = r.world();
    eng::GameObject* root = nullptr;
    weapon_selection* selection = nullptr;

    void build(int stored_weapon) {
        // Stored ahead of the prefab, because the component takes its first card from this key
        // when it starts.
        r.store().set_int("weapon_sel_1", stored_weapon);
        // The place in "guns" is the weapon number, so Card1 is entry 1 and Zero only fills entry
        // 0. Price is a child that belongs to no card; the purchase test hands it over itself.
        eng::PrefabRef p = eng::parse_prefab(w, R"({"name": "Panel", "children": [
            {"name": "Zero"}, {"name": "Card1"}, {"name": "Card2"}, {"name": "Card3"},
            {"name": "Price", "components": [{"type": "Text", "fields": {"text": "300"}}]}],
          "components": [{"type": "weapon_selection", "fields": {
            "guns": ["#/Panel/Zero", "#/Panel/Card1", "#/Panel/Card2", "#/Panel/Card3"]}}]})",
                                             "test", "carousel");
        root = w.instantiate(p);
        ASSERT_NE(root, nullptr);
        selection = root->get_component<weapon_selection>();
        r.step();
    }
    // Lists the active children in a fixed order with a space between them, for example "Zero
    // Card1", so one comparison catches both a missing card and one too many.
    std::string shown() {
        std::string s;
        for (const char* n : {"Zero", "Card1", "Card2", "Card3"})
            if (root->transform().find(n)->active_self()) s += std::string(s.empty() ? "" : " ") + n;
        return s;
    }
    eng::ObjectRef price() { return root->transform().find("Price")->ref(); }
};

TEST_F(Carousel, AStoredWeaponWithoutACardShowsARealCard) {
    struct Case {
        int stored;
        const char* shown;
    };
    // Numbers below 1 end at the first card and numbers above 3 at the last: -4 gives Card1, 7
    // gives Card3.
    for (const Case& c : {Case{0, "Card1"}, Case{-4, "Card1"}, Case{2, "Card2"}, Case{3, "Card3"}, Case{7, "Card3"}}) {
        build(c.stored);
        EXPECT_EQ(shown(), std::string("Zero ") + c.shown) << c.stored;  // Zero is never touched
        // The old panel is destroyed and a step run before the next build() overwrites root, which
        // is the fixture's only pointer to it.
        eng::destroy(*root);
        r.step();
    }
}

TEST_F(Carousel, NextAndPreviousNeverReachEntryZero) {
    build(1);
    // Zero starts active. With it hidden first, its name would turn up in shown() if the carousel
    // ever switched it on.
    root->transform().find("Zero")->set_active(false);
    selection->prev_weapon_btn_click();
    EXPECT_EQ(shown(), "Card3");
    // The argument is the card to go to, not a distance: 2 shows Card2 further down, and a number
    // without a card leads to Card1.
    for (int no : {0, -1, 4, 99}) {
        selection->next_weapon_btn_click(no);
        EXPECT_EQ(shown(), "Card1") << no;
    }
    selection->next_weapon_btn_click(2);
    EXPECT_EQ(shown(), "Card2");
    eng::destroy(*root);
    r.step();
    build(0);  // stored 0: card 1, and previous from there is the last card
    root->transform().find("Zero")->set_active(false);
    selection->prev_weapon_btn_click();
    EXPECT_EQ(shown(), "Card3");
}

TEST_F(Carousel, PricesAreReadAsWholeNumbersAndABadOneRefusesThePurchase) {
    struct Case {
        const char* text;
        bool bought;
    };
    // Blanks around the digits are accepted. Words, trailing text, an empty label, a negative
    // amount and a number far beyond a 32-bit int are all refused.
    const Case cases[] = {{"300", true}, {" 300 ", true}, {"three hundred", false}, {"300 coins", false},
                          {"", false},  {"-50", false},   {"99999999999999", false}};
    for (const Case& c : cases) {
        build(1);
        // The store outlives the panel, so the 700 coins and the unlocked weapon of an accepted
        // case must be reset before the next one.
        r.store().set_int("total_coins", 1000);
        r.store().set_int("weapons_unlocked_2", 0);
        // buy_weapon() buys the weapon this field names. The fixture has no buttons, so the field
        // is set directly instead of moving the carousel to card 2.
        selection->current_weapon = 2;
        root->transform().find("Price")->get_component<eng::Text>()->text = c.text;
        selection->buy_weapon(price());
        EXPECT_EQ(r.store().get_int("weapons_unlocked_2"), c.bought ? 1 : 0) << c.text;
        EXPECT_EQ(r.store().get_int("total_coins"), c.bought ? 700 : 1000) << c.text;
        if (!c.bought) {
            EXPECT_TRUE(r.log().contains("is not a price; nothing is bought")) << c.text;
        }
        eng::destroy(*root);
        r.step();
    }
    build(1);
    selection->buy_weapon(eng::ObjectRef());  // no price object at all
    EXPECT_TRUE(r.log().contains("no price object was given"));
}

struct UpgradeWidgets : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    // The step lets the widget draw itself from the store, so whatever a test wants it to read
    // must be stored before this call.
    eng::GameObject* spawn(const std::string& json, const char* id) {
        eng::GameObject* o = w.instantiate(eng::parse_prefab(w, json, "test", id));
        r.step();
        return o;
    }
};

TEST_F(UpgradeWidgets, LevelMarksShowTheClipLevelAndTheNextPrice) {
    r.store().set_int("weapon_2_clipsize", 2);
    // Prices are listed by the level they lead to: at level 2 the next is 3, and entry 3 is 250.
    // With four marks of which entry 0 is unused, 3 is also the last level.
    eng::GameObject* o = spawn(R"({"name": "Clip", "children": [{"name": "M0"}, {"name": "M1"}, {"name": "M2"},
        {"name": "M3"}, {"name": "Button"}, {"name": "Price", "components": [{"type": "Text"}]}],
      "components": [{"type": "clip_size_controller", "fields": {"weapon_number": 2,
        "blips": ["#/Clip/M0", "#/Clip/M1", "#/Clip/M2", "#/Clip/M3"], "upgrade_btn": "#/Clip/Button",
        "upgrade_price_text": "#/Clip/Price", "upgrade_prices": [0, 0, 100, 250]}}]})",
                               "clip");
    auto shown = [&](const char* n) { return o->transform().find(n)->active_self(); };
    EXPECT_TRUE(shown("M0"));  // entry 0 is no mark
    EXPECT_TRUE(shown("M1"));
    EXPECT_TRUE(shown("M2"));
    EXPECT_FALSE(shown("M3"));
    EXPECT_TRUE(shown("Button"));
    EXPECT_EQ(o->transform().find("Price")->get_component<eng::Text>()->text, "250");
    r.store().set_int("weapon_2_clipsize", 3);
    // After the store changes, this call reads the level again and redraws the marks, the button
    // and the price.
    o->get_component<clip_size_controller>()->activate_blips();
    EXPECT_TRUE(shown("M3"));
    EXPECT_FALSE(shown("Button"));
    EXPECT_EQ(o->transform().find("Price")->get_component<eng::Text>()->text, "");
}

TEST_F(UpgradeWidgets, AReadOnlyBarWritesItsDefaultAndShowsTheLevel) {
    // The key is put together from the weapon number and inventory_name, here weapon_3_damage. It
    // is absent, so initial_value is written to it and then shown.
    eng::GameObject* o = spawn(R"({"name": "Bar", "components": [{"type": "Image"},
        {"type": "bar_fill", "fields": {"inventory_name": "damage", "weapon_number": 3, "initial_value": 2,
                                        "bar_image": "#/Bar"}}]})",
                               "bar");
    EXPECT_EQ(r.store().get_int("weapon_3_damage"), 2);
    EXPECT_NEAR(o->get_component<eng::Image>()->fill_amount, 2.0f / 3.0f, 1e-6f);  // level 2 of 3
    EXPECT_EQ(game_data::Instance()->ist_clip_size, 2);
}

TEST_F(UpgradeWidgets, TheUpgradeScreenOpensOnEntryZeroAndGoesBack) {
    // Unlike the carousel, this screen uses entry 0 as a real one. Selection starts inactive so
    // that going back has something visible to switch on.
    eng::GameObject* o = spawn(R"({"name": "Root", "children": [
        {"name": "Selection", "active": false},
        {"name": "Upgrade", "children": [{"name": "E0"}, {"name": "E1"}, {"name": "E2"}],
         "components": [{"type": "weapons_upgrade", "fields": {"guns": ["#/Root/Upgrade/E0", "#/Root/Upgrade/E1",
            "#/Root/Upgrade/E2"], "weapons_selection_panel": "#/Root/Selection"}}]}]})",
                               "upgrade_screen");
    eng::GameObject* screen = o->transform().find("Upgrade");
    EXPECT_TRUE(screen->transform().find("E0")->active_self());
    EXPECT_FALSE(screen->transform().find("E1")->active_self());
    screen->get_component<weapons_upgrade>()->back_pressed();
    EXPECT_FALSE(screen->active_self());
    EXPECT_TRUE(o->transform().find("Selection")->active_self());
}

TEST_F(UpgradeWidgets, OneCharacterIsShownAtATime) {
    eng::GameObject* o = spawn(R"({"name": "Env", "children": [{"name": "C0"}, {"name": "C1"}, {"name": "C2"}],
      "components": [{"type": "characer_selection_env", "fields": {"characters": ["#/Env/C0", "#/Env/C1", "#/Env/C2"]}}]})",
                               "characters");
    auto* env = o->get_component<character_selection_env>();
    // Names are joined without a gap, so two characters on show at once would read "C0C1" and fail
    // the comparison.
    auto shown = [&] {
        std::string s;
        for (const char* n : {"C0", "C1", "C2"})
            if (o->transform().find(n)->active_self()) s += n;
        return s;
    };
    env->make_charater_on(1);
    EXPECT_EQ(shown(), "C1");
    env->make_charater_on(7);  // no such character: all hidden
    EXPECT_EQ(shown(), "");
    // A character is switched on again first; after the 7 all were hidden already and switching
    // them off would prove nothing.
    env->make_charater_on(2);
    env->make_allcharater_off();
    EXPECT_EQ(shown(), "");
}

}  // namespace
