// Every label a player can see in the menus and the mission scene is translated
// (a Language_Changer with a key, or own texts for every language) or marked as
// reading the same in every language (fixed_text); none stays English by accident.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "engine/runner.h"
#include "engine/ui/graphic.h"
#include "game/localisation/fixed_text.h"
#include "game/localisation/language_changer.h"
#include "game/localisation/word_keys.h"
#include "support/scene_path.h"

namespace {

std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

struct SceneLabels : ::testing::TestWithParam<const char*> {
    eng::Runner r;
    std::vector<eng::Text*> labels;
    void SetUp() override {
        ASSERT_TRUE(r.load(GetParam()));
        r.world().find_objects_of_type(labels, true);
        ASSERT_GT(labels.size(), 20u);
    }
};

TEST_P(SceneLabels, EveryVisibleLabelIsTranslatedOrMarkedFixed) {
    for (const eng::Text* label : labels) {
        const eng::GameObject& o = label->game_object();
        // An empty text is written by a component while playing.
        if (label->text.empty()) continue;
        const auto* changer = o.get_component<Language_Changer>();
        const bool fixed = o.get_component<fixed_text>() != nullptr;
        EXPECT_NE(changer != nullptr, fixed) << test::path_of(o) << " \"" << label->text << "\": "
                                             << (fixed ? "both translated and fixed" : "neither translated nor fixed");
        if (!changer) continue;
        for (int language = 1; language <= 9; ++language)
            EXPECT_FALSE(label_text_in(*changer, language, "").empty())
                << test::path_of(o) << " has no text in language " << language;
    }
}

TEST_P(SceneLabels, AFixedLabelIsNotAKeysText) {
    for (const eng::Text* label : labels) {
        if (!label->game_object().get_component<fixed_text>()) continue;
        for (const words::Key& key : words::keys())
            EXPECT_TRUE(key.english.empty() || upper(label->text) != upper(std::string(key.english)))
                << test::path_of(label->game_object()) << " \"" << label->text << "\" has the key " << key.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Content, SceneLabels, ::testing::Values("main_menu", "1"));

}  // namespace
