// A translated label: it shows the stored language's text each time its object
// is enabled, uses its own texts only when all are filled in, shapes Arabic for
// left-to-right drawing, and keeps its authored text when there is nothing to show.
#include "localisation_fixture.h"

#include "engine/ui/text_shaping.h"
#include "game/localisation/language_changer.h"
#include "game/localisation/language_table.h"

using loctest::LocTest;
using loctest::utf8;

namespace {

// Builds labels from small JSON field lists and compares the text they show with the language in
// the store. A label takes its language when it is enabled, and make_label() returns it already
// active, so choose() has to come first. The text then comes from the label's own list if that is
// complete, else from the word table by its key; failing both, the authored text stays. Arabic is
// shaped on the way and laid out from the right.
const std::string play_key = R"("word_text_is": 2)";
// The position in the list is the language id: language 4 shows T4. Ten entries cover ids 0 to 9.
const std::string ten_own_texts =
    R"("extra_text": ["T0", "T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8", "T9"])";

struct LanguageCase {
    int stored;  // -1: nothing stored
    const char* shows;
};

// LocTest is already a gtest Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class LabelLanguage : public LocTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LabelLanguage, ShowsTheStoredLanguageOrKeepsItsAuthoredText) {
    if (GetParam().stored >= 0) choose(GetParam().stored);
    eng::GameObject* label = make_label(play_key);
    EXPECT_EQ(text_of(label), GetParam().shows);
    // With nothing stored, max(-1, 0) gives 0, the same number as a stored 0. A stored 10 is kept
    // as 10 although the label then shows its authored text.
    EXPECT_EQ(Language_Changer::language_number, std::max(GetParam().stored, 0));
}

INSTANTIATE_TEST_SUITE_P(Play, LabelLanguage,
                         ::testing::Values(LanguageCase{-1, "AUTHORED"}, LanguageCase{0, "AUTHORED"},
                                           LanguageCase{1, "PLAY"}, LanguageCase{2, "开始游戏"},
                                           LanguageCase{3, "OYNA"}, LanguageCase{4, "ИГРАТЬ"},
                                           LanguageCase{6, "JUGAR"}, LanguageCase{7, "CHƠI"},
                                           LanguageCase{8, "MAIN"}, LanguageCase{9, "プレイ"},
                                           LanguageCase{10, "AUTHORED"}));

TEST_F(LocTest, ALanguageChangeShowsOnlyAfterTheLabelIsEnabledAgain) {
    choose(1);
    eng::GameObject* label = make_label(play_key);
    choose(6);
    r.step();
    EXPECT_EQ(text_of(label), "PLAY");
    label->set_active(false);
    label->set_active(true);
    EXPECT_EQ(text_of(label), "JUGAR");
}

TEST_F(LocTest, OwnTextsAllFilledAreUsedOneEmptyFallsBackToTheTable) {
    choose(4);
    eng::GameObject* filled = make_label(play_key + ", " + ten_own_texts);
    EXPECT_EQ(text_of(filled), "T4");
    // The fields do not set is_own_text; the label turns it on when it finds the list filled.
    EXPECT_TRUE(filled->get_component<Language_Changer>()->is_own_text);

    // Language 4 has its T4 here, but the gap at index 2 rules out the whole list, so the key's
    // text is shown.
    eng::GameObject* gap = make_label(play_key + R"(, "extra_text": ["T0", "T1", "", "T3", "T4"])");
    EXPECT_EQ(text_of(gap), "ИГРАТЬ");
    EXPECT_FALSE(gap->get_component<Language_Changer>()->is_own_text);
}

TEST_F(LocTest, OwnTextsWithoutAnEntryForTheLanguageKeepTheAuthoredText) {
    choose(9);
    eng::GameObject* label = make_label(R"("is_own_text": true, "extra_text": ["T0", "T1", "T2"])");
    EXPECT_EQ(text_of(label), "AUTHORED");
    EXPECT_EQ(r.log().count_containing("no own text for language 9"), 1);
}

TEST_F(LocTest, AKeyOutsideTheTablesKeepsTheAuthoredTextWithOneLine) {
    choose(1);
    // The first value past the last key.
    const std::string past_the_last = std::to_string(words::key_count);
    eng::GameObject* label = make_label("\"word_text_is\": " + past_the_last);
    EXPECT_EQ(text_of(label), "AUTHORED");
    EXPECT_EQ(r.log().count_containing("word_text_is " + past_the_last + " is not a key"), 1);
}

TEST_F(LocTest, ALabelWithoutATextWidgetChangesNothing) {
    choose(4);
    eng::GameObject* label = make_label(play_key, false);
    ASSERT_NE(label, nullptr);
    // Sent straight to the object, the answer finds no widget to write to and has to be dropped
    // without a warning.
    label->send_message(eng::Name("translated_text_is"), "ИГРАТЬ");
    EXPECT_EQ(label->get_component<Language_Changer>()->my_text.get(), nullptr);
    EXPECT_EQ(r.log().count(eng::LogLevel::warning), 0);
}

TEST_F(LocTest, ArabicIsShapedWithArabicIndicDigits) {
    choose(5);
    eng::GameObject* coins = make_label(R"("word_text_is": 31)");
    const std::string shown = text_of(coins);
    // The expected text goes through shape_rtl() as well, so this holds whether or not letter
    // joining is available.
    EXPECT_EQ(shown, eng::shape_rtl(words::table_texts(5)[31]));
    EXPECT_NE(shown.find(utf8(U"\u0661\u0660\u0660")), std::string::npos) << "one hundred, read left to right";
    EXPECT_EQ(shown.find_first_of("0123456789"), std::string::npos);
    if (eng::rtl_shaping_available()) {
        // "rate us": qaf-ya-meem-noon-alef joined, in visual order.
        EXPECT_EQ(text_of(make_label(R"("word_text_is": 0)")), utf8(U"\uFE8E\uFEE8\uFEE4\uFEF4\uFED7"));
    }
    // Own texts are shaped too; other languages never are.
    EXPECT_EQ(text_of(make_label(ten_own_texts)), utf8(U"T\u0665"));
    choose(4);
    EXPECT_EQ(text_of(make_label(R"("word_text_is": 31)")), words::table_texts(4)[31]);
}

TEST_F(LocTest, ArabicLabelsAreLaidOutRightToLeftAndOthersLeftToRight) {
    choose(5);
    eng::GameObject* label = make_label(play_key);
    eng::Text* text = label->get_component<eng::Text>();
    text->alignment = eng::Text::Alignment::middle_left;
    EXPECT_TRUE(text->right_to_left);
    // The alignment field keeps its middle_left; only the shown value is mirrored while
    // right_to_left is set, which lets the label return to the left below.
    EXPECT_EQ(text->shown_alignment(), eng::Text::Alignment::middle_right);
    // The same label back in English reads left to right again.
    choose(1);
    label->set_active(false);
    label->set_active(true);
    EXPECT_EQ(text_of(label), "PLAY");
    EXPECT_FALSE(text->right_to_left);
    EXPECT_EQ(text->shown_alignment(), eng::Text::Alignment::middle_left);
}

// What the content checks read as a label's text is what the label shows once enabled.
TEST_F(LocTest, TheTextOfALabelInALanguageIsTheShownText) {
    for (int language : {0, 1, 4, 5, 9}) {
        SCOPED_TRACE(language);
        choose(language);
        // The third entry is wrapped in std::string because the braces need one common type, and
        // the other two are strings already.
        for (const std::string& fields : {play_key, ten_own_texts, std::string(R"("word_text_is": 31)")}) {
            eng::GameObject* label = make_label(fields);
            EXPECT_EQ(label_text_in(*label->get_component<Language_Changer>(), language, "AUTHORED"), text_of(label));
        }
    }
}

}  // namespace
