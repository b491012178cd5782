// Text through SDL2_ttf with per-glyph fallback across the fonts of
// assets/fonts/fonts.json (DejaVu Sans, Noto Sans Arabic, a CJK font).
// Rendered strings become textures, cached by text and size; the same fonts measure
// lines for the engine's text layout (TtfTextMeasure).
#pragma once
#include <cstdint>
#include <filesystem>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/ui/text_layout.h"

typedef struct _TTF_Font TTF_Font;

namespace render {

struct TextTexture {
    unsigned texture = 0;
    int width = 0, height = 0;
};

// The fonts list's text: {"fonts": [[choice, fallback, ...], ...]}; for each entry the first
// path that exists is added. False when the text is not such an object.
bool read_font_list(std::string_view text, std::vector<std::string>& paths);

class TextRenderer {
public:
    // Finds the fonts; false with a clear message when none is there.
    bool init(const std::filesystem::path& font_list, std::string& error);
    void release();
    // A texture of the text (white glyphs tinted by colour); empty for empty text.
    const TextTexture& get(const std::string& utf8, int pixel_size, eng::Color color);
    // RGBA pixels of the text, for tests (no GL needed).
    bool render_pixels(const std::string& utf8, int pixel_size, std::vector<std::uint8_t>& rgba, int& w, int& h);
    std::size_t font_count() const { return paths_.size(); }
    // The advance of one line as render_pixels would draw it; 0 without fonts.
    int width(const std::string& utf8, int pixel_size);
    // The distance between two lines' tops at a size.
    int line_skip(int pixel_size);

private:
    struct Run {
        std::size_t font;
        std::string text;
    };
    // The text cut into runs that one font draws.
    std::vector<Run> runs_of(const std::string& utf8, int size);
    TTF_Font* font(std::size_t index, int size);
    std::size_t font_for(std::uint32_t codepoint, int size);
    struct Entry {
        TextTexture tex;
        std::list<std::string>::iterator lru;
    };
    std::vector<std::string> paths_;
    std::unordered_map<std::string, TTF_Font*> open_;  // "index:size"
    std::unordered_map<std::string, Entry> cache_;
    std::list<std::string> lru_;
    static constexpr std::size_t max_cached = 512;
};

// The whole pixel size a fractional text size is drawn and measured at.
int text_pixel_size(float size);

// The real glyph metrics, for the engine's layout of labels.
class TtfTextMeasure : public eng::TextMeasure {
public:
    explicit TtfTextMeasure(TextRenderer& text) : text_(text) {}
    float width(std::string_view utf8, float pixel_size) override;
    float line_height(float pixel_size) override;

private:
    TextRenderer& text_;
};

// UTF-8 to code points; bad bytes become U+FFFD.
std::vector<std::uint32_t> decode_utf8(const std::string& s);

}  // namespace render
