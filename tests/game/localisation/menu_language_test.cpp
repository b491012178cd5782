// The language choice in the main menu scene: the first start offers the panel,
// a choice re-translates the main panel at once, the excluded country keeps the
// authored texts and hides the language button unless the check is off.
#include "localisation_fixture.h"

#include "engine/ui/text_shaping.h"
#include "game/localisation/language_table.h"
#include "game/menus/main_menu_controller.h"
#include "support/scene_path.h"

using loctest::LocTest;

namespace {

// Opens the main menu scene and drives it by messages to its MainMenu object, then reads the
// stored language, the active panels and the captions. The country and any language already stored
// have to be set before open_menu(), which loads the scene and steps a frame. After a message
// another frame is stepped before the captions are read.
struct MenuLanguage : LocTest {
    void open_menu() {
        ASSERT_TRUE(r.load("main_menu"));
        r.step();
    }
    eng::GameObject* at(std::string_view path) { return test::find_path(w, path); }
    void pick_language(int id) {
        eng::GameObject* menu = at("MainMenu");
        ASSERT_NE(menu, nullptr);
        menu->send_message(eng::Name("language_selection_panel"), id);
        r.step();
    }
    // A null object gives a placeholder text from text_of(), so a button that is not found fails
    // the comparison instead of crashing.
    std::string caption(std::string_view button) { return text_of(at(std::string(button) + "/Label")); }
};

TEST_F(MenuLanguage, FirstStartOffersTheChoiceAndRussianShowsAtOnce) {
    open_menu();
    ASSERT_TRUE(at("Canvas/LanguagesPanel")->active_in_hierarchy());
    // Opening the menu has already stored English, 1, while the panel is still waiting for a
    // choice.
    EXPECT_EQ(r.store().get_int("language_selected"), 1);
    pick_language(4);
    EXPECT_EQ(r.store().get_int("language_selected"), 4);
    ASSERT_TRUE(at("Canvas/MainPanel")->active_in_hierarchy());
    EXPECT_EQ(caption("Canvas/MainPanel/PlayButton"), "ИГРАТЬ");
    EXPECT_EQ(caption("Canvas/MainPanel/SettingsButton"), "НАСТРОЙКИ");
    EXPECT_EQ(caption("Canvas/MainPanel/LanguageButton"), "ЯЗЫКИ");
    // A label with its own texts, on a panel opened later.
    at("MainMenu")->send_message(eng::Name("setting_btn_pressed"));
    r.step();
    EXPECT_EQ(text_of(at("Canvas/SettingsPanel/Sensitivity/Caption")), "Скорость обзора");
    EXPECT_EQ(r.log().count(eng::LogLevel::warning), 0);
}

TEST_F(MenuLanguage, ArabicChoiceShowsShapedCaptions) {
    open_menu();
    pick_language(5);
    EXPECT_EQ(caption("Canvas/MainPanel/PlayButton"), eng::shape_rtl(words::table_texts(5)[2]));
    // Without shaping support the shaped text may equal the table's, so the difference is asked
    // for only here.
    if (eng::rtl_shaping_available()) {
        EXPECT_NE(caption("Canvas/MainPanel/PlayButton"), words::table_texts(5)[2]);
    }
}

TEST_F(MenuLanguage, ExcludedCountryKeepsTheAuthoredCaptions) {
    r.store().set_string("which_country", "Pakistan");
    open_menu();
    // On a first start elsewhere the menu stores 1; here it stores nothing, so the labels find no
    // language and keep their text.
    EXPECT_FALSE(r.store().has_key("language_selected"));
    EXPECT_EQ(caption("Canvas/MainPanel/PlayButton"), "PLAY");
    EXPECT_EQ(caption("Canvas/MainPanel/RateButton"), "RATE US");
}

struct ButtonCase {
    const char* country;
    bool ignore_country;
    bool shown;
};

class LanguageButton : public MenuLanguage, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(LanguageButton, HiddenOnlyInTheExcludedCountryWithTheCheckOn) {
    r.store().set_string("which_country", GetParam().country);
    r.store().set_int("language_selected", 1);
    // A static outlives the case, so every case sets it, and before the scene is loaded.
    main_menu_controller::ignore_country = GetParam().ignore_country;
    open_menu();
    r.step();
    // Looks at the button's own flag, whatever the state of the panels above it.
    EXPECT_EQ(at("Canvas/MainPanel/LanguageButton")->active_self(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Menu, LanguageButton,
                         ::testing::Values(ButtonCase{"Pakistan", false, false}, ButtonCase{"Pakistan", true, true},
                                           ButtonCase{"Turkey", false, true}, ButtonCase{"", false, true}));

}  // namespace
