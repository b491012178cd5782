// The store driven through its buttons, in the main menu and inside a mission
// (a small fixture with a player and the shared store and notice panels), and
// the older immediate-mode store.
#include "menu_fixture.h"

#include "engine/message_log.h"
#include "engine/platform/store.h"
#include "engine/scene_loader.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/canvas.h"
#include "game/menus/legacy_store.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/purchase_meta.h"
#include "game/menus/store_selection.h"
#include "support/sent.h"

using menutest::MenuTest;

namespace {

constexpr const char* store_panel = "Canvas/StorePanel";
constexpr const char* notice = "Canvas/NecPanel";

// Page numbers match the tab numbers: 1 sells medic kits, 2 air strikes and 3 rockets. Packs 0, 1
// and 2 on those pages hold 1, 3 and 5 pieces, so pack(1, 2) is the five-pack of medic kits.
std::string pack(int page, int i) { return std::string(store_panel) + "/Pages/Page" + std::to_string(page) + "/Pack" + std::to_string(i); }

struct MenuStore : MenuTest {
    // The saved values are written before the menu opens, so the panels start from them. Sounds
    // are cleared last, which lets a test count only what its own presses play.
    void open_store(int coins, int medic_kits = 2) {
        r.store().set_int("language_selected", 1);
        r.store().set_int("total_coins", coins);
        r.store().set_int("medic_pack_count", medic_kits);
        open_menu();
        press("Canvas/MainPanel/StoreButton");
        ASSERT_TRUE(showing(store_panel));
        sounds().clear();
    }
    // Returns a list instead of a single index, so that two pages showing at once, or none, fails
    // the comparison with a one-element vector.
    std::vector<int> shown_pages() {
        std::vector<int> v;
        for (int i = 0; i < 4; ++i)
            if (showing(std::string(store_panel) + "/Pages/Page" + std::to_string(i))) v.push_back(i);
        return v;
    }
    std::vector<int> shown_tabs() {
        std::vector<int> v;
        for (int i = 0; i < 4; ++i)
            if (showing(std::string(store_panel) + "/Tab" + std::to_string(i) + "/Selected")) v.push_back(i);
        return v;
    }
};

// Each round leaves by way of page 2 and ends by opening the store again, so the second round
// checks a reopening and the store is still open after the loop. The back sound is expected three
// times: once per round and once for the last press.
TEST_F(MenuStore, EveryOpeningStartsOnTheWeaponsPageAndBackReturnsToTheMainPanel) {
    open_store(10);
    EXPECT_FALSE(showing("Canvas/MainPanel"));
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(shown_pages(), std::vector<int>{0}) << round;
        EXPECT_EQ(shown_tabs(), std::vector<int>{0}) << round;
        press("Canvas/StorePanel/Tab2");  // the page last seen is not where the next opening starts
        press("Canvas/StorePanel/BackButton");
        EXPECT_FALSE(showing(store_panel));
        EXPECT_TRUE(showing("Canvas/MainPanel"));
        press("Canvas/MainPanel/StoreButton");
    }
    press("Canvas/StorePanel/Tab1");
    EXPECT_TRUE(showing(pack(1, 0) + "/Selected"));  // a pack page opens on its smallest pack
    press("Canvas/StorePanel/BackButton");
    EXPECT_EQ(sounds().count("play_back_sound"), 3);
}

// Back must follow the panel the store was opened from; a fixed return to the main panel would
// fail here.
TEST_F(MenuTest, TheStoreOpenedFromTheSettingsReturnsToTheSettings) {
    r.store().set_int("language_selected", 1);
    open_menu();
    press("Canvas/MainPanel/SettingsButton");
    press("Canvas/SettingsPanel/StoreButton");
    EXPECT_TRUE(showing(store_panel));
    EXPECT_FALSE(showing("Canvas/SettingsPanel"));
    press("Canvas/StorePanel/BackButton");
    EXPECT_TRUE(showing("Canvas/SettingsPanel"));
    EXPECT_FALSE(showing("Canvas/MainPanel"));
    EXPECT_FALSE(showing(store_panel));
}

TEST_F(MenuTest, TheStoreOpenedFromTheWeaponScreenReturnsThere) {
    r.store().set_int("language_selected", 1);
    open_menu();
    press("Canvas/MainPanel/PlayButton");
    press("Canvas/LevelSelection/MissionList/Content/Mission1/Open");
    press("Canvas/CharacterSelection/StoreButton");
    press("Canvas/StorePanel/BackButton");
    EXPECT_TRUE(showing("Canvas/CharacterSelection"));
}

// The five-pack costs 200: 250 coins become 50, and 2 kits become 7. The same numbers are then
// checked in the saved values, in the component's copies and in the displayed texts, since each of
// them could go stale separately.
TEST_F(MenuStore, BuyingAFivePackOfMedicKitsPaysAndStocksUp) {
    open_store(250, 2);
    press("Canvas/StorePanel/Tab1");
    press(pack(1, 2) + "/BuyButton");
    EXPECT_EQ(r.store().get_int("total_coins"), 50);
    EXPECT_EQ(r.store().get_int("medic_pack_count"), 7);
    EXPECT_EQ(sounds().count("play_buy_sound"), 1);
    auto* s = at(store_panel)->get_component<store_selection>();
    EXPECT_EQ(s->total_coins, 50);  // the store's copies follow
    EXPECT_EQ(s->total_medi_pack, 7);
    // and so do the coin and stock displays
    EXPECT_EQ(text_of("Canvas/StorePanel/Coins/Value"), "50");
    EXPECT_EQ(text_of("Canvas/StorePanel/Pages/Page1/Stock/Value"), "7");
}

TEST_F(MenuStore, EachPackAddsToItsOwnStock) {
    struct Case {
        int page, pack;
        const char* key;
        int added, price;
    };
    open_store(1000, 0);
    // A running balance kept apart from the store's own: 1000 falls to 920, 720, 570 and 450 over
    // the four purchases.
    int coins = 1000;
    for (const Case& c : {Case{2, 0, "air_strike_count", 1, 80}, Case{2, 1, "air_strike_count", 3, 200},
                          Case{3, 2, "rocket_count", 5, 150}, Case{1, 1, "medic_pack_count", 3, 120}}) {
        press(std::string(store_panel) + "/Tab" + std::to_string(c.page));
        // The strike and rocket keys have not been written before their first purchase, so a
        // missing key counts as 0.
        const int before = r.store().get_int(c.key, 0);
        press(pack(c.page, c.pack) + "/BuyButton");
        coins -= c.price;
        EXPECT_EQ(r.store().get_int(c.key), before + c.added) << c.key;
        EXPECT_EQ(r.store().get_int("total_coins"), coins) << c.key;
    }
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(r.store().get_int("grenade_count", -1), -1);  // grenades are not sold
}

// The pack costs 200 and only 150 coins are held. OK has to resume the store where it was, unlike
// a normal opening, which would go back to page 0.
TEST_F(MenuStore, TooFewCoinsOpenTheNoticeOverAHiddenStoreAndOkComesBack) {
    open_store(150, 2);
    press("Canvas/StorePanel/Tab1");
    press(pack(1, 2) + "/BuyButton");
    EXPECT_TRUE(showing(notice));
    EXPECT_FALSE(showing(store_panel));
    EXPECT_EQ(r.store().get_int("total_coins"), 150);
    EXPECT_EQ(r.store().get_int("medic_pack_count"), 2);
    EXPECT_EQ(sounds().count("play_buy_sound"), 0);
    press("Canvas/NecPanel/Window/OkButton");
    EXPECT_FALSE(showing(notice));
    EXPECT_TRUE(showing(store_panel));
    EXPECT_EQ(shown_pages(), std::vector<int>{1});  // back on the page of the refused pack
    EXPECT_EQ(r.store().get_int("total_coins"), 150);
}

TEST_F(MenuStore, TabsShowTheirPageOnlyAndPacksTheirHighlightOnly) {
    open_store(10);
    press("Canvas/StorePanel/Tab3");
    EXPECT_EQ(shown_pages(), std::vector<int>{3});
    EXPECT_EQ(shown_tabs(), std::vector<int>{3});
    at(store_panel)->send_message("open_store_panel_no", 2);  // as the HUD's item buttons do
    EXPECT_EQ(shown_pages(), std::vector<int>{2});
    EXPECT_EQ(shown_tabs(), std::vector<int>{2});
    // Pressing the pack itself only selects it; buying needs its BuyButton. The page opened with
    // pack 0 highlighted, so that highlight has to be cleared.
    press(pack(2, 2));
    EXPECT_TRUE(showing(pack(2, 2) + "/Selected"));
    EXPECT_FALSE(showing(pack(2, 0) + "/Selected"));
    EXPECT_FALSE(showing(pack(2, 1) + "/Selected"));
}

// The saved selection decides which detail is shown first. Pressing a thumbnail then replaces that
// detail, so only one of the two stays visible.
TEST_F(MenuStore, TheWeaponsPageShowsTheSelectedWeaponFirst) {
    r.store().set_int("weapon_sel_1", 2);
    open_store(10);
    press("Canvas/StorePanel/Tab0");
    const std::string page = std::string(store_panel) + "/Pages/Page0";
    EXPECT_TRUE(showing(page + "/Detail2"));
    EXPECT_TRUE(showing(page + "/Info2"));
    EXPECT_FALSE(showing(page + "/Detail1"));
    press(page + "/Thumb3");
    EXPECT_TRUE(showing(page + "/Detail3"));
    EXPECT_TRUE(showing(page + "/Thumb3/Selected"));
    EXPECT_FALSE(showing(page + "/Detail2"));
}

// Plain subtraction of -40 would raise the balance from 100 to 140, and the check for enough coins
// would pass as well. The price is read from the button when it is pressed, so changing it on the
// open page is enough.
TEST_F(MenuStore, ANegativePriceRefusesThePurchase) {
    open_store(100, 2);
    press("Canvas/StorePanel/Tab1");
    at(pack(1, 0) + "/BuyButton")->get_component<purchase_meta>()->price = -40;
    press(pack(1, 0) + "/BuyButton");
    EXPECT_EQ(r.store().get_int("total_coins"), 100);
    EXPECT_EQ(r.store().get_int("medic_pack_count"), 2);
    EXPECT_TRUE(r.log().contains("is below 0; nothing is bought"));
}

// The notice is opened through the controller directly, with no purchase or store involved, and
// must still remember the settings panel.
TEST_F(MenuTest, TheNoticeOpenedFromTheMenuReturnsToThePanelThatWasShowing) {
    r.store().set_int("language_selected", 1);
    open_menu();
    press("Canvas/MainPanel/SettingsButton");
    w.find_object_of_type<main_menu_controller>()->nec_open();
    EXPECT_TRUE(showing(notice));
    EXPECT_FALSE(showing("Canvas/SettingsPanel"));
    press("Canvas/NecPanel/Window/OkButton");
    EXPECT_TRUE(showing("Canvas/SettingsPanel"));
}

// ---------------------------------------------------------------- in a mission

// The shared store and notice panels in a scene with a player, a HUD and a rifle.
struct MissionStore : ::testing::Test {
    // Declared first because the world, the input script and the message log below are initialised
    // from it, in declaration order.
    eng::Runner r;
    eng::World& w = r.world();
    eng::InputScript finger{r};
    eng::MessageLog messages{w};
    test::Sent hud;
    test::Sent gun;
    eng::GameObject* store = nullptr;
    eng::GameObject* nec = nullptr;

    void SetUp() override {
        r.store().set_int("total_coins", 100);
        eng::GameObject& player = w.create_object("Player");
        player.set_tag(eng::Name("Player"));
        hud = test::sent_to_tagged(messages, w, "ingamegui");
        gun = test::sent_to_tagged(messages, w, "gun");
        eng::GameObject& canvas = w.create_object("HUDCanvas");
        canvas.add_component<eng::Canvas>();
        nec = w.instantiate(w.load_prefab("menus/nec_panel"), &canvas);
        store = w.instantiate(w.load_prefab("menus/store_panel"), &canvas);
        ASSERT_NE(nec, nullptr);
        ASSERT_NE(store, nullptr);
        nec->set_active(false);
        // The two panels are separate prefabs, so the link from the store to the notice it opens
        // on a refused purchase is made here.
        store->get_component<store_selection>()->nec_panel = nec->ref();
        store->set_active(false);
        r.step();
        // Opening the store changes the global time scale, so every test is given a running clock
        // after the panels have been set up.
        eng::set_time_scale(1.0f);
    }
    // Paths are relative to a panel; the store is searched first, then the notice. The tap goes to
    // a screen position, not to an object, so the button must be visible or the tap would land on
    // whatever else is there.
    void press(const std::string& path) {
        eng::GameObject* o = store->transform().find(path);
        if (!o) o = nec->transform().find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->active_in_hierarchy()) << path;
        finger.tap(o->get_component<eng::RectTransform>()->screen_rect().center());
    }
};

TEST_F(MissionStore, OpeningFreezesTimeAndBackRestoresTimeAndControls) {
    store->set_active(true);
    r.step();
    EXPECT_FLOAT_EQ(eng::time_scale(), 0.0f);
    press("BackButton");
    EXPECT_FALSE(store->active_self());
    EXPECT_FLOAT_EQ(eng::time_scale(), 1.0f);
    EXPECT_EQ(hud.count("enable_para_objs"), 1);
}

// Time must stay stopped through the whole chain from store to notice and back; only leaving the
// store itself sets it to 1.
TEST_F(MissionStore, ARefusedPurchaseKeepsTheGamePausedBehindTheNotice) {
    store->set_active(true);
    press("Tab1");
    press("Pages/Page1/Pack2/BuyButton");  // 200 coins, 100 held
    EXPECT_TRUE(nec->active_self());
    EXPECT_FALSE(store->active_self());
    EXPECT_FLOAT_EQ(eng::time_scale(), 0.0f);
    const double before = eng::time();
    r.step(30);
    EXPECT_DOUBLE_EQ(eng::time(), before);  // nothing moves behind the notice
    press("Window/OkButton");
    EXPECT_TRUE(store->active_self());
    EXPECT_FLOAT_EQ(eng::time_scale(), 0.0f);
    press("BackButton");
    EXPECT_FLOAT_EQ(eng::time_scale(), 1.0f);
}

// The price equals the 100 coins held, so this also checks that a balance may be spent down to
// exactly 0.
TEST_F(MissionStore, BuyingRocketsTellsTheLauncherAtOnce) {
    store->set_active(true);
    press("Tab3");
    press("Pages/Page3/Pack1/BuyButton");  // 3 rockets for 100
    EXPECT_EQ(r.store().get_int("rocket_count"), 3);
    EXPECT_EQ(r.store().get_int("total_coins"), 0);
    EXPECT_EQ(gun.count("update_rocket"), 1);
}

// Back leaves the previous panel active and sets the time scale to 1; it does not bring back the 0
// that was in force before the store opened.
TEST_F(MissionStore, OpenedFromTheFailurePanelBackHidesOnlyTheStore) {
    eng::GameObject& failure = w.create_object("FailurePanel");
    eng::set_time_scale(0.0f);  // a lost mission stands still
    store->set_active(true);
    store->send_message("set_prev_panel", failure.ref());
    press("BackButton");
    EXPECT_FALSE(store->active_self());
    EXPECT_TRUE(failure.active_self());
    EXPECT_FLOAT_EQ(eng::time_scale(), 1.0f);
    EXPECT_EQ(hud.count("enable_para_objs"), 1);
}

// ---------------------------------------------------------------- the older store

struct LegacyStore : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::InputScript finger{r};

    // Taps the immediate-mode button drawn with this label in the last frame.
    bool tap_label(const std::string& label) {
        std::vector<eng::DrawCommand> commands;
        eng::collect_ui_draw_commands(w, commands);
        // The text must match exactly, including the two spaces before the price. If several
        // buttons share a label, the first one drawn is tapped.
        for (const eng::DrawCommand& c : commands)
            if (c.kind == eng::DrawCommand::Kind::text && c.text == label) {
                finger.tap(c.rect.center());
                return true;
            }
        return false;
    }
};

// The balance runs 500, 380, 80, 0. Labels carry no item name, so the count and price together
// tell the packs apart: x1 at 80 is the air strike, x1 at 50 the medic kit.
TEST_F(LegacyStore, SellsPacksAndArmourWhenOpen) {
    r.store().set_int("total_coins", 500);
    eng::GameObject& hud = w.create_object("HUD");
    store& legacy = hud.add_component<store>();
    r.step();
    EXPECT_FALSE(tap_label("x3  120"));  // closed: nothing drawn
    legacy.open_store();
    // A frame has to run after opening, because tap_label can only find buttons that have already
    // been drawn.
    r.step();
    ASSERT_TRUE(tap_label("x3  120"));
    EXPECT_EQ(r.store().get_int("medic_pack_count"), 3);
    EXPECT_EQ(r.store().get_int("total_coins"), 380);
    ASSERT_TRUE(tap_label("BUY  300"));
    EXPECT_EQ(r.store().get_int("armour_selected"), 1);
    EXPECT_EQ(r.store().get_int("armour_equipped"), 1);
    EXPECT_EQ(r.store().get_int("total_coins"), 80);
    ASSERT_TRUE(tap_label("x1  80"));  // the air strike, exactly affordable
    EXPECT_EQ(r.store().get_int("air_strike_count"), 1);
    // The button is still drawn and takes the tap, so tap_label returns true; the refusal shows
    // only in the stock staying at 3.
    ASSERT_TRUE(tap_label("x1  50"));  // no coins left: refused
    EXPECT_EQ(r.store().get_int("medic_pack_count"), 3);
    ASSERT_TRUE(tap_label("CLOSE"));
    EXPECT_FALSE(legacy.is_open);
}

}  // namespace
