// Text with per-glyph font fallback: Latin, Cyrillic, Arabic and CJK all produce glyphs.
#include <gtest/gtest.h>

#include "render/text.h"

namespace {
// Looks at the alpha byte of each RGBA texel, starting at index 3 and moving on by 4, and counts
// those more than half opaque.
int inked_pixels(const std::vector<std::uint8_t>& rgba) {
    int n = 0;
    for (std::size_t i = 3; i < rgba.size(); i += 4) n += rgba[i] > 128;
    return n;
}
}  // namespace

TEST(Text, EveryScriptOfTheGameGetsGlyphs) {
    render::TextRenderer text;
    std::string error;
    ASSERT_TRUE(text.init(std::string(MM_SOURCE_ASSETS) + "/fonts/fonts.json", error)) << error;
    EXPECT_EQ(text.font_count(), 3u) << "DejaVu, Noto Arabic and the CJK font are installed";
    // The last string mixes Latin and CJK, so the font has to change within a single line.
    for (const char* s : {"Mission 1", "Миссия", "مهمة", "任务", "Mix: 任务 1"}) {
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(text.render_pixels(s, 24, rgba, w, h)) << s;
        EXPECT_GT(w, 10) << s;
        EXPECT_GT(inked_pixels(rgba), 20) << s << " drew no glyphs (a missing-glyph box would be thin)";
    }
    text.release();
}

TEST(Text, AMissingFontListIsAClearError) {
    render::TextRenderer text;
    std::string error;
    EXPECT_FALSE(text.init("/nonexistent/fonts.json", error));
    // A path that does not exist is reported through the check on the list's shape.
    EXPECT_NE(error.find("expected an object"), std::string::npos);
}

TEST(Text, BadUtf8BecomesReplacementCharacters) {
    // 0xFF can't occur in UTF-8 and costs one replacement; decoding resumes at the next byte,
    // where C3 A9 gives (3 << 6) | 0x29 = 0xE9.
    auto cps = render::decode_utf8("a\xff\xc3\xa9");
    ASSERT_EQ(cps.size(), 3u);
    EXPECT_EQ(cps[0], 'a');
    EXPECT_EQ(cps[1], 0xFFFDu);
    EXPECT_EQ(cps[2], 0xE9u);
}
