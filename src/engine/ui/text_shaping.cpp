/*
 * Prepares right-to-left text for widgets that draw from left to right. shape_rtl works line by
 * line: prepare_line decodes the bytes and applies the options, visual_order joins and reorders
 * the code points, and append_utf8 encodes them again. The options come first, while the text is
 * still in reading order and its letters are not yet joined. The build picks one of two versions
 * of visual_order.
 */
#include "engine/ui/text_shaping.h"

#include <climits>
#include <vector>

#include "engine/log.h"

#ifdef MM_HAVE_FRIBIDI
#include <fribidi/fribidi.h>
#endif

namespace eng {
namespace {

constexpr char32_t replacement_char = 0xFFFD;
constexpr char32_t zero_width_no_break = 0xFEFF;  // what ligature shaping leaves in the second slot

// One code point from s at i (advancing i); malformed, overlong or surrogate sequences give U+FFFD.
char32_t next_code_point(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i++]);
    if (lead < 0x80) return lead;
    // Lead bytes 80 to C1 and F5 to FF start nothing valid; C0 and C1 could only begin overlong
    // forms.
    int extra = lead >= 0xF0 && lead <= 0xF4 ? 3 : lead >= 0xE0 ? (lead < 0xF0 ? 2 : -1) : lead >= 0xC2 ? 1 : -1;
    if (extra < 0) return replacement_char;
    char32_t c = lead & (0x3F >> extra);
    const char32_t min_value[] = {0, 0x80, 0x800, 0x10000};
    const int needed = extra;
    while (extra-- > 0) {
        // The byte that breaks the sequence is not consumed: E2 28 gives U+FFFD and then an
        // opening bracket.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return replacement_char;
        c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    // E0 80 80 decodes to 0, below the 0x800 that a three-byte form must reach. needed is used
    // because the loop has counted extra down.
    if (c < min_value[needed] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return replacement_char;
    return c;
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Arabic diacritics: Quranic annotation signs, harakat, superscript alef, small high marks.
bool is_arabic_mark(char32_t c) {
    // U+06DD, U+06DE, U+06E5, U+06E6 and U+06E9 are left out, as they are signs and letters and
    // not combining marks.
    return (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
           (c >= 0x06D6 && c <= 0x06DC) || (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7 || c == 0x06E8 ||
           (c >= 0x06EA && c <= 0x06ED);
}

// One line in logical order with the options applied.
std::u32string prepare_line(std::string_view line, const RtlOptions& options) {
    std::u32string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size();) {
        char32_t c = next_code_point(line, i);
        if (options.drop_marks && is_arabic_mark(c)) continue;
        if (options.arabic_indic_digits && c >= U'0' && c <= U'9') c = 0x0660 + (c - U'0');
        out.push_back(c);
    }
    return out;
}

#ifdef MM_HAVE_FRIBIDI
// Joined presentation forms in visual order, for a right-to-left paragraph.
std::u32string visual_order(const std::u32string& logical) {
    // FriBidi counts in int, so a line longer than that is returned as it is.
    if (logical.empty() || logical.size() > static_cast<std::size_t>(INT_MAX)) return logical;
    std::vector<FriBidiChar> in(logical.begin(), logical.end());
    std::vector<FriBidiChar> out(in.size() + 1, 0);
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    if (fribidi_log2vis(in.data(), static_cast<FriBidiStrIndex>(in.size()), &direction, out.data(), nullptr,
                        nullptr, nullptr) == 0)
        return logical;
    std::u32string visual;
    visual.reserve(in.size());
    // Lam followed by alef becomes one glyph and a filler, and the filler must not reach the
    // output.
    for (std::size_t i = 0; i < in.size(); ++i)
        if (out[i] != zero_width_no_break) visual.push_back(static_cast<char32_t>(out[i]));
    return visual;
}
#else
std::u32string visual_order(const std::u32string& logical) {
    static bool warned = false;
    if (!warned) {
        warned = true;
        log_warning("Right-to-left shaping is not built in (FriBidi missing): Arabic text is shown unjoined");
    }
    return logical;
}
#endif

}  // namespace

bool rtl_shaping_available() {
#ifdef MM_HAVE_FRIBIDI
    return true;
#else
    return false;
#endif
}

std::string shape_rtl(std::string_view utf8, const RtlOptions& options) {
    std::string out;
    // Arabic letters take two bytes in UTF-8 and their presentation forms three.
    out.reserve(utf8.size() + utf8.size() / 2);
    std::size_t start = 0;
    while (true) {
        const std::size_t end = utf8.find('\n', start);
        // Cut before reordering, which would otherwise move words across line breaks.
        const std::string_view line = utf8.substr(start, end == std::string_view::npos ? end : end - start);
        for (char32_t c : visual_order(prepare_line(line, options))) append_utf8(out, c);
        if (end == std::string_view::npos) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace eng
