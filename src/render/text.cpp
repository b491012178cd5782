/*
 * Turns UTF-8 text into textures and measures it, falling back from font to font. Text is decoded
 * to code points and cut into runs that one font draws; render_pixels sets the runs side by side
 * in one RGBA picture, and get keeps that picture as a texture. width goes through the same runs,
 * so measuring and drawing choose the same fonts. init has to find the font paths first; fonts are
 * then opened on first use and stay open until release. Only get and release touch GL.
 */
#include "render/text.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "render/gl.h"

namespace render {

std::vector<std::uint32_t> decode_utf8(const std::string& s) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the length; 0 marks a byte that can't start a character,
        // such as a stray continuation byte.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits: 5, 4 or 3 of them for lengths 2, 3 and 4. For C3 A9
        // that is 3, then (3 << 6) | 0x29 = 0xE9.
        std::uint32_t cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a broken sequence only the lead byte is skipped, so a good character right behind
        // it is still read.
        i += ok ? len : 1;
    }
    return out;
}

namespace {
std::string encode_utf8(const std::vector<std::uint32_t>& cps) {
    std::string s;
    for (std::uint32_t c : cps) {
        if (c < 0x80) s += static_cast<char>(c);
        else if (c < 0x800) s += static_cast<char>(0xC0 | (c >> 6)), s += static_cast<char>(0x80 | (c & 0x3F));
        else if (c < 0x10000)
            s += static_cast<char>(0xE0 | (c >> 12)), s += static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                s += static_cast<char>(0x80 | (c & 0x3F));
        else
            s += static_cast<char>(0xF0 | (c >> 18)), s += static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                s += static_cast<char>(0x80 | ((c >> 6) & 0x3F)), s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}
}  // namespace

// Drawing and measuring both round through here, so a layout fits what is drawn: 12.5 becomes 13,
// and 2 is raised to 4.
int text_pixel_size(float size) { return std::clamp(static_cast<int>(std::lround(size)), 4, 256); }

float TtfTextMeasure::width(std::string_view utf8, float pixel_size) {
    return static_cast<float>(text_.width(std::string(utf8), text_pixel_size(pixel_size)));
}

float TtfTextMeasure::line_height(float pixel_size) {
    return static_cast<float>(text_.line_skip(text_pixel_size(pixel_size)));
}

bool read_font_list(std::string_view text, std::vector<std::string>& paths) {
    // Parsing without exceptions: broken JSON gives a discarded value, which fails the object test
    // below.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("fonts") || !j["fonts"].is_array()) return false;
    for (const auto& choices : j["fonts"]) {
        if (!choices.is_array()) continue;
        for (const auto& p : choices) {
            // With the error code, a path that can't be checked counts as missing instead of
            // throwing.
            std::error_code ec;
            if (p.is_string() && std::filesystem::exists(p.get<std::string>(), ec)) {
                paths.push_back(p.get<std::string>());
                break;
            }
        }
    }
    return true;
}

bool TextRenderer::init(const std::filesystem::path& font_list, std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("SDL_ttf: ") + TTF_GetError();
        return false;
    }
    std::ifstream in(font_list);
    // A file that can't be opened reads as empty text, so it ends in the same error as a malformed
    // list.
    const std::string text = in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
    if (!read_font_list(text, paths_)) {
        error = font_list.string() + ": expected an object with a \"fonts\" array";
        return false;
    }
    if (paths_.empty()) {
        error = "no font found: install fonts-dejavu-core (see scripts/install-deps) or edit " + font_list.string();
        return false;
    }
    return true;
}

void TextRenderer::release() {
    for (auto& [k, e] : cache_)
        if (e.tex.texture) gl::DeleteTextures(1, &e.tex.texture);
    cache_.clear();
    lru_.clear();
    for (auto& [k, f] : open_)
        if (f) TTF_CloseFont(f);
    open_.clear();
}

TTF_Font* TextRenderer::font(std::size_t index, int size) {
    std::string key = std::to_string(index) + ":" + std::to_string(size);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(paths_[index].c_str(), size);
    if (!f) eng::log_warning("cannot open font " + paths_[index] + ": " + TTF_GetError());
    // A failed open is stored as null too, so the warning comes once for each font and size, not
    // on every lookup.
    open_[key] = f;
    return f;
}

// Fonts are tried in list order, so earlier ones win. When none has the glyph, the first font
// draws its own missing-glyph mark.
std::size_t TextRenderer::font_for(std::uint32_t cp, int size) {
    for (std::size_t i = 0; i < paths_.size(); ++i)
        if (TTF_Font* f = font(i, size); f && TTF_GlyphIsProvided32(f, cp)) return i;
    return 0;
}

std::vector<TextRenderer::Run> TextRenderer::runs_of(const std::string& utf8, int size) {
    std::vector<std::uint32_t> cps = decode_utf8(utf8);
    std::vector<Run> runs;
    std::size_t start = 0;
    // Without fonts there is nothing to pick: font_for would answer 0 for an empty list, so no
    // runs are made.
    while (start < cps.size() && !paths_.empty()) {
        std::size_t f = font_for(cps[start], size), end = start + 1;
        while (end < cps.size() && font_for(cps[end], size) == f) ++end;
        runs.push_back({f, encode_utf8({cps.begin() + static_cast<std::ptrdiff_t>(start),
                                        cps.begin() + static_cast<std::ptrdiff_t>(end)})});
        start = end;
    }
    return runs;
}

int TextRenderer::width(const std::string& utf8, int size) {
    int total = 0;
    for (const Run& run : runs_of(utf8, size)) {
        int w = 0, h = 0;
        if (TTF_Font* f = font(run.font, size); f && TTF_SizeUTF8(f, run.text.c_str(), &w, &h) == 0) total += w;
    }
    return total;
}

// The first font sets the spacing even for lines drawn by a fallback; without a usable font the
// pixel size stands in.
int TextRenderer::line_skip(int size) {
    TTF_Font* f = paths_.empty() ? nullptr : font(0, size);
    return f ? TTF_FontLineSkip(f) : size;
}

bool TextRenderer::render_pixels(const std::string& utf8, int size, std::vector<std::uint8_t>& rgba, int& w, int& h) {
    std::vector<SDL_Surface*> runs;
    for (const Run& run : runs_of(utf8, size))
        if (TTF_Font* font_ptr = font(run.font, size))
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(font_ptr, run.text.c_str(), SDL_Color{255, 255, 255, 255}))
                runs.push_back(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0)), SDL_FreeSurface(s);
    // The picture is as wide as all runs together and as high as the tallest; a conversion that
    // failed is null and is left out.
    w = 0;
    h = 0;
    for (SDL_Surface* s : runs)
        if (s) w += s->w, h = std::max(h, s->h);
    if (w == 0 || h == 0) {
        for (SDL_Surface* s : runs) SDL_FreeSurface(s);
        return false;
    }
    // Starts fully transparent, so the space under a shorter run stays clear.
    rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    int x = 0;
    for (SDL_Surface* s : runs) {
        if (!s) continue;
        SDL_LockSurface(s);
        // Copied row by row, because a surface's pitch can be larger than its width in bytes.
        for (int y = 0; y < s->h; ++y)
            std::memcpy(&rgba[(static_cast<std::size_t>(y) * w + x) * 4], static_cast<std::uint8_t*>(s->pixels) + y * s->pitch,
                        static_cast<std::size_t>(s->w) * 4);
        SDL_UnlockSurface(s);
        x += s->w;
        SDL_FreeSurface(s);
    }
    return true;
}

// The reference stays good until its entry is evicted or release is called. colour is not part of
// the key, so one texture serves all tints.
const TextTexture& TextRenderer::get(const std::string& utf8, int size, eng::Color color) {
    static const TextTexture none;
    if (utf8.empty()) return none;
    std::string key = std::to_string(size) + "|" + utf8;
    (void)color;  // glyphs are white; the UI shader tints them
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        // Moves the key to the front as most recently used; splice keeps the stored list iterator
        // valid.
        lru_.splice(lru_.begin(), lru_, it->second.lru);
        return it->second.tex;
    }
    // The back of lru_ is the text unused for longest. cache_ and lru_ hold the same keys, so the
    // find succeeds; both must change together.
    if (cache_.size() >= max_cached) {
        auto old = cache_.find(lru_.back());
        if (old->second.tex.texture) gl::DeleteTextures(1, &old->second.tex.texture);
        cache_.erase(old);
        lru_.pop_back();
    }
    TextTexture t;
    std::vector<std::uint8_t> rgba;
    // Text that can't be drawn is cached with texture 0, which spares trying it again on each
    // call.
    if (render_pixels(utf8, size, rgba, t.width, t.height)) {
        gl::GenTextures(1, &t.texture);
        gl::BindTexture(GL_TEXTURE_2D, t.texture);
        // The default minifying filter expects mipmaps, and there are none here.
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }
    lru_.push_front(key);
    return cache_.emplace(key, Entry{t, lru_.begin()}).first->second.tex;
}

}  // namespace render
