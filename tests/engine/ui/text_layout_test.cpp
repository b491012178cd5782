// Labels laid out in their rectangles: line breaks, wrapping at spaces and between
// CJK characters, shrinking to fit, right-to-left lines, and the draw list that
// carries the laid-out lines to the renderer.
#include "ui_fixture.h"

#include "engine/ui/text_layout.h"

using eng::DrawCommand;
using eng::TextLayout;
using uitest::UiTest;

namespace {

// Every code point is half the pixel size wide; lines are one pixel size apart.
class HalfEmMeasure : public eng::TextMeasure {
public:
    float width(std::string_view utf8, float pixel_size) override {
        float n = 0;
        for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
        return n * pixel_size / 2;
    }
    float line_height(float pixel_size) override { return pixel_size; }
};

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += (s.empty() ? "" : "|") + l;
    return s;
}

struct WrapCase {
    const char* text;
    float width;  // at size 20 a character is 10 pixels wide
    bool right_to_left;
    const char* lines;
};

class Wrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrap, BreaksAtSpacesLineBreaksAndBetweenCjkCharacters) {
    HalfEmMeasure m;
    const WrapCase& c = GetParam();
    bool overflow = true;
    EXPECT_EQ(joined(eng::wrap_text(c.text, c.width, 20, m, c.right_to_left, false, &overflow)), c.lines);
    EXPECT_FALSE(overflow);
}

INSTANTIATE_TEST_SUITE_P(
    TextLayout, Wrap,
    ::testing::Values(WrapCase{"one two three", 1000, false, "one two three"},
                      WrapCase{"one two three", 70, false, "one two|three"},
                      WrapCase{"one\ntwo", 1000, false, "one|two"},
                      WrapCase{"one\n\ntwo", 1000, false, "one||two"},
                      WrapCase{"  spaced   out  ", 1000, false, "spaced out"},
                      WrapCase{"任务开始了", 30, false, "任务开|始了"},
                      WrapCase{"Mix: 任务", 60, false, "Mix: 任|务"},
                      // Visual order, read from the right: the first line holds the first words.
                      WrapCase{"three two one", 70, true, "two one|three"},
                      WrapCase{"", 100, false, ""}));

TEST(TextLayout, AWordWiderThanItsLineShrinksTheTextInsteadOfBreakingIt) {
    HalfEmMeasure m;
    // 18 letters at 20 px are 180 px wide; the box is 120 wide.
    TextLayout l = eng::layout_text("КОНФИДЕНЦИАЛЬНОСТЬ", {120, 60}, 20, m);
    EXPECT_TRUE(l.fits);
    ASSERT_EQ(l.lines.size(), 1u);
    EXPECT_LE(l.font_size * 18 / 2, 120.0f);
    EXPECT_GE(l.font_size, 20 * eng::text_min_scale);
    // A text that fits keeps its size.
    EXPECT_FLOAT_EQ(eng::layout_text("OK", {120, 60}, 20, m).font_size, 20.0f);
}

TEST(TextLayout, TooManyLinesForTheBoxShrinkUntilTheyFit) {
    HalfEmMeasure m;
    // Two lines of 20 px do not fit 30 px of height; smaller ones may join one line.
    TextLayout l = eng::layout_text("Music volume", {100, 30}, 20, m);
    EXPECT_TRUE(l.fits);
    EXPECT_LE(static_cast<float>(l.lines.size()) * l.line_height, 30.0f);
    for (const std::string& line : l.lines) EXPECT_LE(m.width(line, l.font_size), 100.0f) << line;
}

TEST(TextLayout, WhatCannotFitEvenAtTheSmallestSizeIsReportedAndCutBetweenCharacters) {
    HalfEmMeasure m;
    TextLayout l = eng::layout_text("ABCDEFGHIJKLMNOPQRSTUVWXYZ", {40, 12}, 20, m);
    EXPECT_FALSE(l.fits);
    EXPECT_LT(l.font_size, 20 * eng::text_min_scale / eng::text_shrink_step);
    EXPECT_GT(l.lines.size(), 1u);
    for (const std::string& line : l.lines) EXPECT_LE(m.width(line, l.font_size), 40.0f) << line;
}

TEST(TextLayout, TheEstimateCountsCjkWiderThanLatin) {
    eng::EstimatedTextMeasure m;
    EXPECT_GT(m.width("任务", 20), m.width("ab", 20));
    EXPECT_FLOAT_EQ(m.width("", 20), 0.0f);
}

// ---- the text widget and the draw list ----

struct TextWidget : UiTest {
    HalfEmMeasure measure;
    std::vector<DrawCommand> commands;
    void SetUp() override {
        UiTest::SetUp();
        eng::set_text_measure(&measure);
    }
    void TearDown() override { eng::set_text_measure(nullptr); }
    eng::Text& label(const char* text, eng::Rect r, float size) {
        auto& t = node("Label", root, r).add_component<eng::Text>();
        t.text = text;
        t.font_size = size;
        return t;
    }
    const DrawCommand& drawn() {
        eng::collect_ui_draw_commands(w, commands);
        EXPECT_EQ(commands.size(), 1u);
        return commands.back();
    }
};

TEST_F(TextWidget, DrawsTheLaidOutLinesAtTheFittedSize) {
    eng::Text& t = label("Rate us\nbefore you go", {0, 0, 200, 100}, 20);
    EXPECT_EQ(drawn().text, "Rate us\nbefore you go");
    EXPECT_FLOAT_EQ(drawn().font_size, 20.0f);
    // A longer text wraps in the same box; a word too long for it shrinks the size.
    t.set_text("one two three four five six seven");
    EXPECT_EQ(drawn().text, "one two three four\nfive six seven");
    t.set_text("CONFIDENTIALITYPOLICYTEXT");
    EXPECT_EQ(drawn().text, "CONFIDENTIALITYPOLICYTEXT");
    EXPECT_LT(drawn().font_size, 20.0f);
}

TEST_F(TextWidget, ARightToLeftTextMirrorsLeftAndRightAlignments) {
    eng::Text& t = label("abc", {0, 0, 200, 40}, 20);
    using A = eng::Text::Alignment;
    struct Case {
        A authored, shown;
    };
    for (Case c : {Case{A::middle_left, A::middle_right}, Case{A::upper_right, A::upper_left},
                   Case{A::middle_center, A::middle_center}, Case{A::lower_left, A::lower_right}}) {
        t.alignment = c.authored;
        t.right_to_left = false;
        EXPECT_EQ(drawn().alignment, c.authored);
        t.right_to_left = true;
        EXPECT_EQ(drawn().alignment, c.shown);
    }
}

TEST_F(TextWidget, TheLayoutIsRedoneWhenTheMeasureChanges) {
    eng::Text& t = label("one two", {0, 0, 70, 100}, 20);
    EXPECT_EQ(drawn().text, "one two");  // 70 px: exactly seven characters
    class Wider : public HalfEmMeasure {
        float width(std::string_view s, float px) override { return 2 * HalfEmMeasure::width(s, px); }
    } wider;
    eng::set_text_measure(&wider);
    EXPECT_EQ(drawn().text, "one\ntwo");
    eng::set_text_measure(&measure);
    EXPECT_EQ(t.layout({70, 100}, 20).lines.size(), 1u);
}

}  // namespace
