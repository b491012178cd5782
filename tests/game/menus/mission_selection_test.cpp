// Mission selection and the loading screen: which mission buttons and
// campaigns open for the stored progress, the scrolling list, choosing a
// mission, and the loading screen's steps into the next scene.
#include "menu_fixture.h"

#include <algorithm>
#include <set>

#include "engine/platform/store.h"
#include "engine/ui/rect_transform.h"
#include "game/menus/level_selection_scroll.h"
#include "game/menus/loading_text.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/mission_sel_locking.h"
#include "game/mission/game_manager.h"
#include "game/mission/game_starter.h"
#include "game/mission/outcome/mission_outcome.h"

using menutest::MenuTest;

namespace {

constexpr const char* list = "Canvas/LevelSelection/MissionList";
// The pages of the two campaigns: missions 1-30, and 31-60.
constexpr const char* pages[] = {"Canvas/LevelSelection/MissionList", "Canvas/LevelSelection/MissionList2"};
constexpr const char* campaigns = "Canvas/LevelSelection/Campaigns";

struct MissionList : MenuTest {
    void open_missions(int levels_unlocked) {
        r.store().set_int("language_selected", 1);
        r.store().set_int("levels_unlocked", levels_unlocked);
        open_menu();
        press("Canvas/MainPanel/PlayButton");
        ASSERT_TRUE(showing("Canvas/LevelSelection"));
    }
    std::string slot(int n) { return std::string(list) + "/Content/Mission" + std::to_string(n); }
    // Mission n's place in its campaign's page.
    std::string page_slot(int n) {
        return std::string(pages[(n - 1) / 30]) + "/Content/Mission" + std::to_string(n);
    }
    levelSelection_Scroll& scroll() { return *at(list)->get_component<levelSelection_Scroll>(); }
    float content_x() { return at(std::string(list) + "/Content")->get_component<eng::RectTransform>()->anchored_position.x; }
};

struct ProgressCase {
    int levels_unlocked;
    int open_buttons;
    bool second_campaign;
};

void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.levels_unlocked << " unlocked"; }

class Progress : public MissionList, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(Progress, OpensTheButtonsAndCampaignsUpToTheStoredProgress) {
    const ProgressCase& c = GetParam();
    open_missions(c.levels_unlocked);
    // Past mission 30 the list opens on the second campaign; the first is a tap away.
    if (c.second_campaign) press(std::string(campaigns) + "/Campaign1");
    for (int n = 1; n <= 30; ++n) {
        EXPECT_EQ(showing(slot(n) + "/Open"), n <= c.open_buttons) << "mission " << n;
        EXPECT_EQ(showing(slot(n) + "/Locked"), n > c.open_buttons) << "mission " << n;
    }
    EXPECT_TRUE(showing("Canvas/LevelSelection/Campaigns/Campaign1"));
    EXPECT_EQ(showing("Canvas/LevelSelection/Campaigns/Campaign2"), c.second_campaign);
    EXPECT_EQ(showing("Canvas/LevelSelection/Campaigns/Campaign2Locked"), !c.second_campaign);
    // The list centres the newest mission, never one past the last button.
    const int newest = std::min(c.levels_unlocked, 30);
    EXPECT_EQ(scroll().newest_button().get(), at(slot(newest) + "/Open"));
    r.step(30);
}

INSTANTIATE_TEST_SUITE_P(Menu, Progress,
                         ::testing::Values(ProgressCase{1, 1, false}, ProgressCase{2, 2, false},
                                           ProgressCase{29, 29, false},
                                           ProgressCase{30, 30, false},  // mission 30 open, not yet won
                                           ProgressCase{31, 30, true},  // after winning mission 30
                                           ProgressCase{75, 30, true}));

struct PagesCase {
    int levels_unlocked;
    int opens_up_to;      // missions 1 to this are open, over both pages
    int newest;           // the highlighted mission; 0: none
    bool second_campaign;
    int page_first_shown;  // the campaign whose page the list opens on
};

void PrintTo(const PagesCase& c, std::ostream* os) { *os << c.levels_unlocked << " unlocked"; }

class BothPages : public MissionList, public ::testing::WithParamInterface<PagesCase> {
public:
    void expect_page(int campaign, const PagesCase& c) {
        SCOPED_TRACE("campaign page " + std::to_string(campaign + 1));
        EXPECT_TRUE(showing(pages[campaign]));
        EXPECT_FALSE(showing(pages[1 - campaign]));
        EXPECT_EQ(main_menu_controller::mission_no, campaign);
        for (int n = campaign * 30 + 1; n <= campaign * 30 + 30; ++n) {
            const bool open = n <= c.opens_up_to;
            EXPECT_EQ(showing(page_slot(n) + "/Open"), open) << "mission " << n;
            EXPECT_EQ(showing(page_slot(n) + "/Locked"), !open) << "mission " << n;
            EXPECT_EQ(showing(page_slot(n) + "/Newest"), n == c.newest) << "mission " << n;
        }
    }
};

TEST_P(BothPages, EachCampaignsPageOpensItsMissionsUpToTheProgress) {
    const PagesCase& c = GetParam();
    open_missions(c.levels_unlocked);
    EXPECT_EQ(showing(std::string(campaigns) + "/Campaign2"), c.second_campaign);
    EXPECT_EQ(showing(std::string(campaigns) + "/Campaign2Locked"), !c.second_campaign);
    // The list opens on the campaign of the newest mission.
    expect_page(c.page_first_shown, c);
    for (int campaign : {0, 1, 0}) {
        const bool reachable = campaign == 0 || c.second_campaign;
        press(std::string(campaigns) + (campaign == 0 ? "/Campaign1" : c.second_campaign ? "/Campaign2" : "/Campaign2Locked"));
        expect_page(reachable ? campaign : 0, c);
    }
    // Every open mission on either page starts itself.
    if (c.second_campaign) {
        press(std::string(campaigns) + "/Campaign2");
        auto& scroll2 = *at(pages[1])->get_component<levelSelection_Scroll>();
        ASSERT_TRUE(r.step_until([&] { return !scroll2.start; }, 60 * 60));  // the newest is in view
        press(page_slot(c.opens_up_to) + "/Open");
        EXPECT_EQ(GameManager::level_no, c.opens_up_to);
        EXPECT_TRUE(showing("Canvas/CharacterSelection"));
    }
}

INSTANTIATE_TEST_SUITE_P(Menu, BothPages,
                         ::testing::Values(PagesCase{1, 1, 1, false, 0}, PagesCase{30, 30, 30, false, 0},
                                           PagesCase{31, 31, 31, true, 1}, PagesCase{60, 60, 60, true, 1},
                                           PagesCase{61, 60, 0, true, 1}));  // all won: nothing newer

TEST_F(MissionList, TheSecondPagesListGlidesToItsNewestMission) {
    open_missions(48);
    ASSERT_TRUE(showing(pages[1]));
    auto& scroll2 = *at(pages[1])->get_component<levelSelection_Scroll>();
    EXPECT_EQ(scroll2.newest_button().get(), at(page_slot(48) + "/Open"));
    ASSERT_TRUE(r.step_until([&] { return !scroll2.start; }, 60 * 60));
    const eng::Rect button = at(page_slot(48) + "/Open")->get_component<eng::RectTransform>()->canvas_rect();
    EXPECT_NEAR(button.center().x, 640.0f, button.width);
    // Back on the first page its list centres its last mission, the newest it holds.
    press(std::string(campaigns) + "/Campaign1");
    EXPECT_EQ(scroll().newest_button().get(), at(slot(30) + "/Open"));
}

TEST_F(MissionList, OnlyOneMissionIsHighlightedAfterTheProgressMoves) {
    open_missions(5);
    EXPECT_TRUE(showing(slot(5) + "/Newest"));
    press("Canvas/LevelSelection/BackButton");
    r.store().set_int("levels_unlocked", 6);
    press("Canvas/MainPanel/PlayButton");
    EXPECT_FALSE(showing(slot(5) + "/Newest"));
    EXPECT_TRUE(showing(slot(6) + "/Newest"));
}

// Winning mission 30 for the first time opens the second campaign: the next button leads to the
// mission list on its page, with mission 31 open and highlighted.
TEST_F(MissionList, WinningMissionThirtyOpensTheSecondCampaign) {
    r.store().set_int("language_selected", 1);
    r.store().set_int("levels_unlocked", 30);
    GameManager::level_no = 30;
    ASSERT_TRUE(r.load("1"));
    r.step();
    auto* outcome = w.find_object_of_type<mission_outcome>();
    ASSERT_NE(outcome, nullptr);
    eng::GameObject& hud = outcome->game_object();
    auto* starter = w.find_object_of_type<game_starter>();
    ASSERT_NE(starter, nullptr);
    starter->start_the_game();
    w.send_message(hud, "Mission_Success");
    ASSERT_TRUE(r.step_until([&] { return outcome->is_game_ended; }, 400));
    EXPECT_EQ(r.store().get_int("levels_unlocked"), 31);
    ASSERT_TRUE(r.step_until([&] { return showing("HUD/EndPanels/SuccessPanel/Next"); }, 120));
    r.step(60);  // the panel has grown to its size
    press("HUD/EndPanels/SuccessPanel/Next");
    ASSERT_TRUE(r.step_until([&] { return w.active_scene() == "main_menu"; }, 600));
    r.step();
    EXPECT_TRUE(showing("Canvas/LevelSelection"));
    EXPECT_TRUE(showing(std::string(campaigns) + "/Campaign2"));
    EXPECT_TRUE(showing(pages[1]));
    EXPECT_TRUE(showing(page_slot(31) + "/Open"));
    EXPECT_TRUE(showing(page_slot(31) + "/Newest"));
    EXPECT_TRUE(showing(page_slot(32) + "/Locked"));
    press(std::string(campaigns) + "/Campaign1");
    EXPECT_TRUE(showing(slot(30) + "/Open"));
    EXPECT_FALSE(showing(slot(30) + "/Newest"));
}

TEST(MissionButtons, OpenButtonsPerPage) {
    EXPECT_EQ(level_selection_locking::open_buttons(7, 0, 30), 7);
    EXPECT_EQ(level_selection_locking::open_buttons(7, 1, 30), 0);
    EXPECT_EQ(level_selection_locking::open_buttons(35, 1, 30), 5);
    EXPECT_EQ(level_selection_locking::open_buttons(35, 0, 30), 35);
    EXPECT_EQ(level_selection_locking::open_buttons(35, 0, 0), 0);
}

TEST_F(MissionList, AnOpenMissionLeadsToTheWeaponSelectionALockedOneDoesNothing) {
    open_missions(5);
    press(slot(6) + "/Locked");
    EXPECT_TRUE(showing("Canvas/LevelSelection"));
    press(slot(4) + "/Open");
    EXPECT_EQ(GameManager::level_no, 4);
    EXPECT_FALSE(showing("Canvas/LevelSelection"));
    EXPECT_TRUE(showing("Canvas/CharacterSelection"));
}

TEST_F(MissionList, BackReturnsToTheMainPanel) {
    open_missions(1);
    sounds().clear();
    press("Canvas/LevelSelection/BackButton");
    EXPECT_TRUE(showing("Canvas/MainPanel"));
    EXPECT_FALSE(showing("Canvas/LevelSelection"));
    EXPECT_EQ(sounds().count("play_back_sound"), 1);
}

TEST_F(MissionList, GlidesTheNewestMissionTowardsTheCentreThenStops) {
    open_missions(20);
    EXPECT_NEAR(content_x(), 0.0f, 5.0f);  // the list starts at its beginning
    EXPECT_TRUE(scroll().start);
    float last = content_x();
    for (int i = 0; i < 10; ++i) {
        r.step(30);
        EXPECT_LT(content_x(), last);  // moving left, towards mission 20's column
        last = content_x();
        if (!scroll().start) break;
    }
    ASSERT_TRUE(r.step_until([&] { return !scroll().start; }, 60 * 60));
    EXPECT_FLOAT_EQ(scroll().speed, levelSelection_Scroll::free_speed);
    const eng::Rect button = at(slot(20) + "/Open")->get_component<eng::RectTransform>()->canvas_rect();
    EXPECT_NEAR(button.center().x, 640.0f, button.width);
}

TEST_F(MissionList, ReopeningStartsTheGlideOver) {
    open_missions(20);
    r.step(120);
    ASSERT_LT(content_x(), 0.0f);
    press("Canvas/LevelSelection/BackButton");
    press("Canvas/MainPanel/PlayButton");
    EXPECT_NEAR(content_x(), 0.0f, 5.0f);
    EXPECT_TRUE(scroll().start);
    EXPECT_FLOAT_EQ(scroll().speed, levelSelection_Scroll::glide_speed);
}

TEST_F(MissionList, DragsMoveTheListButNotPastItsEnds) {
    open_missions(1);
    r.step(5);
    EXPECT_FLOAT_EQ(content_x(), 0.0f);  // the first mission is in view: nothing to glide to
    EXPECT_FALSE(scroll().start);
    finger.drag({900, 400}, {500, 400}, 8);
    EXPECT_NEAR(content_x(), -400.0f, 12.0f);  // less the router's drag threshold
    EXPECT_TRUE(showing("Canvas/LevelSelection"));  // a drag over a button is no press
    finger.drag({1000, 400}, {-2000, 400}, 20);
    r.step();
    const eng::Rect end = at(std::string(list) + "/Content/EndEnd")->get_component<eng::RectTransform>()->canvas_rect();
    EXPECT_NEAR(end.x + end.width, 1280.0f, 1.0f);  // the last column ends at the right edge
    finger.drag({200, 400}, {1200, 400}, 10);
    finger.drag({200, 400}, {1200, 400}, 10);
    r.step();
    EXPECT_NEAR(content_x(), 0.0f, 1e-3f);
}

// ---------------------------------------------------------------- loading screen

struct Loading : MenuTest {
    void SetUp() override {
        r.store().set_int("language_selected", 1);
        open_menu();
    }
    eng::GameObject* screen() { return at("Canvas/LoadingPanel"); }
    std::string percent() { return text_of("Canvas/LoadingPanel/Percent"); }
};

// Writes down the loading text at the end of every frame's updates, before a scene switch.
class TextRecorder : public eng::Component {
public:
    static void describe(eng::Describe<TextRecorder>&) {}
    void late_update() override {
        if (eng::Text* t = text.get()) seen.push_back(t->text);
    }
    eng::Ref<eng::Text> text;
    std::vector<std::string> seen;
};

// Into the mission scene (its file and its many prefabs): the percentage climbs frame by frame with the
// load's steps, never back, and says 100 only in the frame the scene is loaded and switches.
TEST_F(Loading, ThePercentageRisesWithTheLoadsStepsAndSays100OnlyAsTheSceneSwitches) {
    screen()->set_active(true);
    eng::GameObject& o = w.create_object("Recorder");
    w.dont_destroy_on_load(o);
    auto& recorder = o.add_component<TextRecorder>();
    recorder.text = eng::Ref<eng::Text>(at("Canvas/LoadingPanel/Percent")->get_component<eng::Text>());
    auto* bar = at("Canvas/LoadingPanel/BarBack/Fill")->get_component<eng::Image>();
    const int serial = w.scene_serial();
    screen()->send_message("start_loading", std::string("1"));
    r.step();  // a frame's wait before the load starts
    std::vector<float> fills;
    while (w.scene_serial() == serial && fills.size() < 120) {
        r.step();
        if (w.scene_serial() == serial) fills.push_back(bar->fill_amount);
    }
    ASSERT_EQ(w.active_scene(), "1");
    ASSERT_GE(recorder.seen.size(), 2u);
    EXPECT_EQ(recorder.seen.back(), "100%");
    std::vector<int> percents;
    for (std::size_t i = 0; i + 1 < recorder.seen.size(); ++i) {
        const std::string& t = recorder.seen[i];
        ASSERT_TRUE(!t.empty() && t.back() == '%') << t;
        percents.push_back(std::stoi(t));
    }
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_LE(percents.back(), 99);
    EXPECT_GE(std::set<int>(percents.begin(), percents.end()).size(), 5u)
        << "the file, its prefabs and the parse take several frames";
    ASSERT_FALSE(fills.empty());
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    EXPECT_LT(fills.back(), 1.0f);  // the bar fills up only in the frame of the switch
    EXPECT_GT(fills.back(), 0.5f);
}

TEST_F(Loading, AnUnknownSceneIsReportedAndTheMenuStays) {
    screen()->set_active(true);
    const int serial = w.scene_serial();
    screen()->send_message("start_loading", std::string("no_such_scene"));
    r.step(5);
    EXPECT_EQ(w.scene_serial(), serial);
    EXPECT_TRUE(r.log().contains("loading_text: scene \"no_such_scene\" could not be loaded"));
    EXPECT_NE(percent(), "100%");
}

TEST_F(Loading, TheMenuPlayPathLoadsTheMissionScene) {
    auto* menu = w.find_object_of_type<main_menu_controller>();
    menu->play_game();
    EXPECT_TRUE(showing("Canvas/LoadingPanel"));
    ASSERT_TRUE(r.step_until([&] { return w.active_scene() == "1"; }, 60));
}

TEST_F(Loading, TheLoadingTextCyclesItsThreeDotsOnePerFrame) {
    screen()->set_active(true);
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        r.step();
        seen.push_back(text_of("Canvas/LoadingPanel/Effect"));
    }
    ASSERT_EQ(seen.size(), 6u);
    const std::vector<std::string> cycle{"CRACKING SYSTEM....", "CRACKING SYSTEM..  ", "CRACKING SYSTEM... "};
    const auto first = std::find(cycle.begin(), cycle.end(), seen[0]);
    ASSERT_NE(first, cycle.end());
    const std::size_t k = static_cast<std::size_t>(first - cycle.begin());
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], cycle[(k + i) % 3]) << i;
}

}  // namespace

MM_COMPONENT_NAMED(TextRecorder, "LoadingTextRecorder")
