/*
 * Breaks UTF-8 text into lines and looks for a font size at which they fit a box. layout_text
 * calls wrap_text once per size; wrap_text cuts each paragraph into tokens, and LineFiller joins
 * them into lines for as long as the measure says they fit. Tokens are views into the caller's
 * text, while finished lines are strings of their own. The measure for labels is one global
 * pointer with an estimate behind it, and a counter tells users when it was set.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cstdint>

namespace eng {

namespace {

// The code point at `i` (advancing `i`); a bad byte reads as one unknown character.
std::uint32_t next_code_point(std::string_view s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (len == 1 || i + len > s.size()) {
        ++i;
        return c < 0x80 ? c : 0xFFFD;
    }
    // The mask keeps the payload bits of the lead byte: E4 B8 AD starts as 4, becomes 0x138 and
    // ends as U+4E2D.
    std::uint32_t cp = c & (0x7F >> len);
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += len;
    return cp;
}

// Ideographs, kana, hangul and full-width forms: a line may break before or after each.
bool breaks_around(std::uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// The blanks themselves are in no token; space_before only records that some stood there, so a run
// of them comes out as one space.
struct Token {
    std::string_view text;
    bool space_before = false;
};

// One paragraph (no "\n") cut at its break opportunities.
std::vector<Token> tokens_of(std::string_view para) {
    std::vector<Token> out;
    std::size_t i = 0, start = 0;
    bool space = false, open = false;
    // Ends the word being collected, if any, and uses up the pending space, so a CJK character
    // directly after a word gets none.
    auto close = [&](std::size_t end) {
        if (open) out.push_back({para.substr(start, end - start), space}), space = false;
        open = false;
    };
    while (i < para.size()) {
        const std::size_t at = i;
        const std::uint32_t cp = next_code_point(para, i);
        if (cp == ' ' || cp == '\t') {
            close(at);
            // Blanks before the first token are forgotten: "  ab  cd" gives ab without a space and
            // cd with one.
            space = !out.empty() || space;
            continue;
        }
        if (breaks_around(cp)) {
            close(at);
            out.push_back({para.substr(at, i - at), space});
            space = false;
            continue;
        }
        if (!open) start = at, open = true;
    }
    close(para.size());
    if (!out.empty()) out.front().space_before = false;
    return out;
}

// A token too wide for a line, cut into single characters (the first keeps its space).
std::vector<Token> characters_of(const Token& t) {
    std::vector<Token> out;
    for (std::size_t i = 0; i < t.text.size();) {
        const std::size_t at = i;
        next_code_point(t.text, i);
        out.push_back({t.text.substr(at, i - at), out.empty() && t.space_before});
    }
    return out;
}

// Fills lines greedily: add grows line_, and finish moves it to out_. finish has to be called
// after the last token, or that line is lost; with no tokens it adds an empty line, which keeps
// blank paragraphs.
class LineFiller {
public:
    LineFiller(float width, float size, TextMeasure& m, bool rtl, std::vector<std::string>& out)
        : width_(width), size_(size), m_(m), rtl_(rtl), out_(out) {}

    bool fits_alone(const Token& t) { return m_.width(t.text, size_) <= width_; }
    // Adds a token, on a new line when the current one has no room for it.
    void add(const Token& t) {
        std::string candidate = joined(t);
        // The first token of a line is taken unmeasured, so one that is too wide is still placed
        // and no empty line comes before it.
        if (!line_.empty() && m_.width(candidate, size_) > width_) {
            finish();
            candidate = std::string(t.text);
        }
        line_ = std::move(candidate);
        // Only right-to-left lines read this: there the token added last is the leftmost one.
        first_ = t;
    }
    void finish() {
        out_.push_back(std::move(line_));
        line_.clear();
    }

private:
    // Left to right the token goes after the line; right to left it goes in front,
    // with the space that stood before the line's first token in reading order.
    std::string joined(const Token& t) const {
        if (line_.empty()) return std::string(t.text);
        if (!rtl_) return line_ + (t.space_before ? " " : "") + std::string(t.text);
        return std::string(t.text) + (first_.space_before ? " " : "") + line_;
    }

    float width_, size_;
    TextMeasure& m_;
    bool rtl_;
    std::vector<std::string>& out_;
    std::string line_;
    Token first_;
};

}  // namespace

float EstimatedTextMeasure::width(std::string_view utf8, float pixel_size) {
    float em = 0.0f;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::uint32_t cp = next_code_point(utf8, i);
        em += breaks_around(cp) ? 1.0f : cp == ' ' ? 0.33f : 0.6f;
    }
    return em * pixel_size;
}

std::vector<std::string> wrap_text(std::string_view utf8, float width, float pixel_size, TextMeasure& measure,
                                   bool right_to_left, bool split_words, bool* overflow) {
    std::vector<std::string> lines;
    bool too_wide = false;
    std::size_t start = 0;
    // With <= an empty text still gives one empty line, and a text ending in a line break gives a
    // last empty one.
    while (start <= utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        std::vector<Token> tokens = tokens_of(utf8.substr(start, end - start));
        // A right-to-left line is in visual order: its reading starts at the right end.
        if (right_to_left) std::reverse(tokens.begin(), tokens.end());
        LineFiller filler(width, pixel_size, measure, right_to_left, lines);
        for (const Token& t : tokens) {
            if (filler.fits_alone(t)) {
                filler.add(t);
                continue;
            }
            if (!split_words) {
                too_wide = true;
                filler.add(t);
                continue;
            }
            std::vector<Token> chars = characters_of(t);
            if (right_to_left) std::reverse(chars.begin(), chars.end());
            for (const Token& c : chars) filler.add(c);
        }
        filler.finish();
        start = end + 1;
    }
    if (overflow) *overflow = too_wide;
    return lines;
}

TextLayout layout_text(std::string_view utf8, Vec2 box, float font_size, TextMeasure& measure, bool right_to_left) {
    TextLayout out;
    const float smallest = font_size * text_min_scale;
    // From 20 the sizes run 20, 18.4, 16.93 and so on down to 10.26; the next, 9.44, would be
    // below the limit of 10.
    for (float size = font_size;; size *= text_shrink_step) {
        const bool last = size * text_shrink_step < smallest;
        bool too_wide = false;
        // Words are split only at the last size; before that, a word that is too wide makes the
        // text shrink.
        out.lines = wrap_text(utf8, box.x, size, measure, right_to_left, last, &too_wide);
        out.font_size = size;
        out.line_height = measure.line_height(size);
        const bool tall_enough = static_cast<float>(out.lines.size()) * out.line_height <= box.y + 0.5f;
        bool narrow_enough = !too_wide;
        // wrap_text does not flag a single character wider than the box, so the finished lines are
        // measured as well.
        for (const std::string& line : out.lines) narrow_enough = narrow_enough && measure.width(line, size) <= box.x + 0.5f;
        out.fits = tall_enough && narrow_enough;
        // A font size of zero stays zero and last stays false, so the third test is what ends the
        // loop then.
        if (out.fits || last || font_size <= 0.0f) return out;
    }
}

namespace {
EstimatedTextMeasure estimate;
TextMeasure* installed = nullptr;
unsigned generation = 0;
}  // namespace

TextMeasure& text_measure() { return installed ? *installed : estimate; }

void set_text_measure(TextMeasure* measure) {
    installed = measure;
    ++generation;
}

unsigned text_measure_generation() { return generation; }

}  // namespace eng
