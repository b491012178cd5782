// Text through SDL2_ttf with per-glyph fallback across the fonts of
// assets/fonts/fonts.json (DejaVu Sans, Noto Sans Arabic, a CJK font).
// Rendered strings become textures, cached by text, size and colour.
#pragma once
#include <cstdint>
#include <filesystem>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math.h"

typedef struct _TTF_Font TTF_Font;

namespace render {

struct TextTexture {
    unsigned texture = 0;
    int width = 0, height = 0;
};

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

private:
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

// UTF-8 to code points; bad bytes become U+FFFD.
std::vector<std::uint32_t> decode_utf8(const std::string& s);

}  // namespace render
