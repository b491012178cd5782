// Lays a label out inside its rectangle: line breaks start new lines, words wrap
// at the width, and a text that still overflows is drawn smaller, step by step,
// until it fits. Widths come from a TextMeasure; the renderer installs one with
// the real glyph metrics, and without it an estimate stands in (headless runs).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace eng {

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // The advance of one line of UTF-8 text (no line breaks) at a pixel size.
    virtual float width(std::string_view utf8, float pixel_size) = 0;
    // The distance from one line's top to the next one's.
    virtual float line_height(float pixel_size) = 0;
};

// A rough measure for runs without fonts: CJK characters one em, spaces a third,
// everything else six tenths; lines 1.2 em apart.
class EstimatedTextMeasure : public TextMeasure {
public:
    float width(std::string_view utf8, float pixel_size) override;
    float line_height(float pixel_size) override { return 1.2f * pixel_size; }
};

struct TextLayout {
    std::vector<std::string> lines;
    float font_size = 0.0f;    // pixels, after any shrinking
    float line_height = 0.0f;  // pixels
    bool fits = true;          // false: too big for its box even at the smallest size
};

// Texts shrink in steps of this factor, down to this share of their authored size.
inline constexpr float text_shrink_step = 0.92f;
inline constexpr float text_min_scale = 0.5f;

// The text broken into lines no wider than `width` at `pixel_size`. Breaks fall at
// spaces and between CJK characters; "\n" always breaks. A word wider than the line
// is split between characters only with `split_words`; otherwise it stays whole and
// `overflow` is set. A right-to-left text (already in visual order) fills its lines
// from the right end, so its first line holds the start of the sentence.
std::vector<std::string> wrap_text(std::string_view utf8, float width, float pixel_size, TextMeasure& measure,
                                   bool right_to_left, bool split_words, bool* overflow = nullptr);

// The largest size from `font_size` down to text_min_scale of it at which the wrapped
// text fits `box` (pixels); at the smallest size long words are split as a last resort.
TextLayout layout_text(std::string_view utf8, Vec2 box, float font_size, TextMeasure& measure,
                       bool right_to_left = false);

// The measure labels are laid out with: the installed one, else the estimate.
TextMeasure& text_measure();
// Installs a measure (null: back to the estimate). The installer keeps it alive
// until it installs another. Every change bumps text_measure_generation().
void set_text_measure(TextMeasure* measure);
unsigned text_measure_generation();

}  // namespace eng
