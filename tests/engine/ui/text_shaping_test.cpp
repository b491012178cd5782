// Right-to-left shaping: joined presentation forms in visual order, the lam-alef
// ligature without a leftover filler, dropped marks, Arabic-Indic digits that
// keep their own left-to-right order, and safe handling of broken UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text_shaping.h"
#include "support/utf8.h"

namespace {

using test::utf8;

struct ShapeCase {
    const char* what;
    std::u32string input;
    std::u32string expected;
    eng::RtlOptions options;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.what; }

class RtlShaping : public ::testing::TestWithParam<ShapeCase> {
protected:
    void SetUp() override {
        if (!eng::rtl_shaping_available()) GTEST_SKIP() << "built without FriBidi";
    }
};

TEST_P(RtlShaping, GivesPresentationFormsInVisualOrder) {
    const ShapeCase& c = GetParam();
    EXPECT_EQ(eng::shape_rtl(utf8(c.input), c.options), utf8(c.expected));
}

// ba-ya-ta: initial, medial, final forms, drawn right to left.
const std::u32string bayt = U"\u0628\u064A\u062A";
const std::u32string bayt_visual = U"\uFE96\uFEF4\uFE91";

INSTANTIATE_TEST_SUITE_P(
    Arabic, RtlShaping,
    ::testing::Values(
        ShapeCase{"joined letters reversed", bayt, bayt_visual, {}},
        // seen-lam-alef-meem: lam and alef become one final ligature; meem after alef stands alone.
        ShapeCase{"lam-alef ligature leaves no filler", U"\u0633\u0644\u0627\u0645", U"\uFEE1\uFEFC\uFEB3", {}},
        ShapeCase{"diacritics dropped", U"\u0628\u064E\u064A\u0652\u062A", bayt_visual, {}},
        ShapeCase{"digits become Arabic-Indic and keep their order", U"\u0628 105",
                  U"\u0661\u0660\u0665 \uFE8F", {}},
        ShapeCase{"digits kept when asked", U"\u0628 105", U"105 \uFE8F", {.arabic_indic_digits = false}},
        ShapeCase{"marks kept when asked", U"\u0628\u064E", U"\uFE8F\u064E", {.drop_marks = false}},
        ShapeCase{"lines shaped one by one, in order", bayt + U"\n" + bayt, bayt_visual + U"\n" + bayt_visual, {}},
        ShapeCase{"a latin word stays readable", U"OK", U"OK", {}},
        ShapeCase{"empty text", U"", U"", {}}));

TEST(RtlShapingInput, BrokenUtf8BecomesReplacementCharacters) {
    // A stray continuation byte, a truncated sequence, an overlong slash and an encoded surrogate.
    for (const std::string& bad : {std::string("\x80"), std::string("\xD8"), std::string("\xC0\xAF"),
                                  std::string("\xED\xA0\x80")}) {
        const std::string out = eng::shape_rtl(bad);
        EXPECT_FALSE(out.empty());
        EXPECT_EQ(out.find_first_not_of("\xEF\xBF\xBD"), std::string::npos) << "input bytes: " << bad.size();
    }
}

TEST(RtlShapingInput, DigitOptionAppliesEvenWithoutJoining) {
    // Whatever the build, the digits option alone never depends on FriBidi.
    const std::string out = eng::shape_rtl("7");
    EXPECT_EQ(out, utf8(U"\u0667"));
}

}  // namespace
