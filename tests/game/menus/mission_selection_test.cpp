// Mission selection and the loading screen: which mission buttons and
// campaigns open for the stored progress, the scrolling list, choosing a
// mission, and the loading screen's steps into the next scene.
#include "menu_fixture.h"

#include <algorithm>

#include "engine/platform/store.h"
#include "engine/ui/rect_transform.h"
#include "game/menus/level_selection_scroll.h"
#include "game/menus/loading_text.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/mission_sel_locking.h"
#include "game/mission/game_manager.h"

using menutest::MenuTest;

namespace {

constexpr const char* list = "Canvas/LevelSelection/MissionList";

struct MissionList : MenuTest {
    void open_missions(int levels_unlocked) {
        r.store().set_int("language_selected", 1);
        r.store().set_int("levels_unlocked", levels_unlocked);
        open_menu();
        press("Canvas/MainPanel/PlayButton");
        ASSERT_TRUE(showing("Canvas/LevelSelection"));
    }
    std::string slot(int n) { return std::string(list) + "/Content/Mission" + std::to_string(n); }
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
                                           ProgressCase{29, 29, false}, ProgressCase{30, 30, true},
                                           ProgressCase{31, 30, true},  // after winning mission 30
                                           ProgressCase{75, 30, true}));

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

TEST_F(Loading, HoldsAt99PercentFor15FramesThenSaysDoneAndSwitches) {
    screen()->set_active(true);
    eng::GameObject& o = w.create_object("Recorder");
    w.dont_destroy_on_load(o);
    auto& recorder = o.add_component<TextRecorder>();
    recorder.text = eng::Ref<eng::Text>(at("Canvas/LoadingPanel/Percent")->get_component<eng::Text>());
    const int serial = w.scene_serial();
    screen()->send_message("start_loading", std::string("main_menu"));
    r.step();  // a frame's wait, then the load starts below the hold point
    EXPECT_EQ(percent(), "0%");
    for (int i = 0; i < loading_text::frames_at_99; ++i) {
        r.step();
        ASSERT_EQ(percent(), "99%") << "frame " << i;
        EXPECT_EQ(w.scene_serial(), serial);
    }
    auto* image = at("Canvas/LoadingPanel/BarBack/Fill")->get_component<eng::Image>();
    EXPECT_FLOAT_EQ(image->fill_amount, 1.0f);  // the hold point is a full bar
    r.step();
    EXPECT_NE(w.scene_serial(), serial);  // the new scene, at the end of the "Done" frame
    EXPECT_EQ(w.active_scene(), "main_menu");
    std::vector<std::string> expected{"0%"};
    expected.insert(expected.end(), loading_text::frames_at_99, "99%");
    expected.push_back("Done");
    EXPECT_EQ(recorder.seen, expected);
}

TEST_F(Loading, AnUnknownSceneIsReportedAndTheMenuStays) {
    screen()->set_active(true);
    const int serial = w.scene_serial();
    screen()->send_message("start_loading", std::string("no_such_scene"));
    r.step(5);
    EXPECT_EQ(w.scene_serial(), serial);
    EXPECT_TRUE(r.log().contains("loading_text: scene \"no_such_scene\" could not be loaded"));
    EXPECT_NE(percent(), "Done");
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
