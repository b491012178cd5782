// Every label of the menus and the mission HUD, in every language, fits its
// rectangle when laid out with the real fonts (wrapped, shrunk at most to the
// smallest size); and the fonts measure a line as wide as they draw it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/runner.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_layout.h"
#include "game/localisation/language_changer.h"
#include "engine/ui/text_shaping.h"
#include "game/localisation/language_table.h"
#include "game/localisation/mission_briefing.h"
#include "render/text.h"
#include "support/scene_path.h"

namespace {

struct LabelFit : ::testing::Test {
    render::TextRenderer fonts;
    render::TtfTextMeasure measure{fonts};
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(fonts.init(std::string(MM_SOURCE_ASSETS) + "/fonts/fonts.json", error)) << error;
    }
    void TearDown() override { fonts.release(); }
};

TEST_F(LabelFit, TheFontsMeasureALineAsWideAsTheyDrawIt) {
    for (const char* s : {"MORE GAMES", "КОНФИДЕНЦИАЛЬНОСТЬ", "مهمة", "任务 Mix 1"}) {
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(fonts.render_pixels(s, 24, rgba, w, h)) << s;
        EXPECT_NEAR(measure.width(s, 24), static_cast<float>(w), 2.0f) << s;
    }
    EXPECT_GE(measure.line_height(24), 24.0f);
}

TEST_F(LabelFit, EveryLabelOfEveryLanguageFitsItsRectangle) {
    for (const char* scene : {"main_menu", "1"}) {
        eng::Runner r;
        ASSERT_TRUE(r.load(scene)) << scene;
        std::vector<eng::Text*> labels;
        r.world().find_objects_of_type(labels, true);
        ASSERT_GT(labels.size(), 20u) << scene;
        for (int language = 1; language <= 9; ++language) {
            for (const eng::Text* label : labels) {
                const auto* changer = label->game_object().get_component<Language_Changer>();
                const std::string text = changer ? label_text_in(*changer, language, label->text) : label->text;
                if (text.empty()) continue;
                const eng::UiSpace space = eng::ui_space_of(label->game_object());
                const eng::Rect rect = space.screen_rect();
                const float size = label->font_size * std::abs(space.scale.y);
                const bool rtl = changer && language == arabic_language_id;
                const eng::TextLayout layout = eng::layout_text(text, {rect.width, rect.height}, size, measure, rtl);
                EXPECT_TRUE(layout.fits) << scene << ": " << test::path_of(label->game_object()) << " in language "
                                         << language << ": \"" << text << "\" does not fit " << rect.width << "x"
                                         << rect.height << " even at " << layout.font_size << " px";
            }
        }
    }
}

// The start panel's briefing label is authored with mission 1's line; every other
// mission's line goes on it in play, so each is laid out here in every language.
TEST_F(LabelFit, EveryMissionsBriefingFitsTheStartPanel) {
    eng::Runner r;
    ASSERT_TRUE(r.load("1"));
    eng::GameObject* label = r.world().find("HUD/StartPanel/Briefing");
    ASSERT_NE(label, nullptr);
    const eng::Text* text = label->get_component<eng::Text>();
    ASSERT_NE(text, nullptr);
    const eng::UiSpace space = eng::ui_space_of(*label);
    const eng::Rect rect = space.screen_rect();
    const float size = text->font_size * std::abs(space.scale.y);
    for (int language = 1; language <= 9; ++language) {
        for (int n = 1; n <= words::briefing_count; ++n) {
            std::string line = words::table_texts(language)[static_cast<std::size_t>(words::briefing_key(n))];
            const bool rtl = language == arabic_language_id;
            if (rtl) line = eng::shape_rtl(line);
            const eng::TextLayout layout = eng::layout_text(line, {rect.width, rect.height}, size, measure, rtl);
            EXPECT_TRUE(layout.fits) << "mission " << n << " in language " << language << ": \"" << line << "\"";
        }
    }
}

}  // namespace
