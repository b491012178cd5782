/*
 * Looks up the device's country over the web and stores its name, which check_excludes later
 * compares with the excluded one. GeoData asks at start, and again on a scene load while the
 * stored value is the excluded one. take_reply hands the text to read_reply, which accepts a name
 * of permitted characters and length. A failed request or unusable name stores the excluded value,
 * while a reply with too few pieces leaves the store as it was.
 */
#include "game/state/geo_data.h"

#include <vector>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/platform/settings.h"
#include "engine/platform/store.h"
#include "engine/platform/web.h"
#include "engine/world.h"
#include "game/state/stored_keys.h"
#include "game/common/run_state.h"

namespace country {
namespace {

bool is_separator(char c) { return c == ',' || c == ':' || c == '"'; }

// The first `count` non-empty pieces between separators.
std::vector<std::string_view> first_pieces(std::string_view body, std::size_t count) {
    std::vector<std::string_view> pieces;
    std::size_t begin = 0;
    // The loop runs one step past the last character so that a final piece without a separator
    // after it is closed too. Neighbouring separators leave nothing between them and add no piece.
    for (std::size_t i = 0; i <= body.size() && pieces.size() < count; ++i) {
        if (i < body.size() && !is_separator(body[i])) continue;
        if (i > begin) pieces.push_back(body.substr(begin, i - begin));
        begin = i + 1;
    }
    return pieces;
}

std::string_view trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

bool is_name_ascii(unsigned c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ' || c == '-' || c == '.' || c == '\'' ||
           c == '(' || c == ')';
}

// Letters of the Latin supplements ("Côte d'Ivoire", "Curaçao", "Åland Islands").
bool is_accented_letter(unsigned cp) { return cp >= 0xC0 && cp <= 0x24F && cp != 0xD7 && cp != 0xF7; }

// ASCII passes by an explicit list, so digits, control characters and markup signs are refused;
// the rest passes by range, less the multiplication and division signs.
bool is_allowed(unsigned cp) { return cp < 0x80 ? is_name_ascii(cp) : is_accented_letter(cp); }

void append_utf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else {  // the allowed range ends below 0x800
        // The lead byte carries the upper bits and the second byte the lower six: 0xE9 becomes
        // 0xC3 0xA9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One character at s[i]: a plain byte, a two-byte UTF-8 sequence or a JSON "\uXXXX"
// escape. Moves i past it; false for anything else.
bool next_code_point(std::string_view s, std::size_t& i, unsigned& cp) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned c = byte(i);
    if (c == '\\') {
        // The length is tested first, so the reads up to s[i + 5] stay inside the text. Other JSON
        // escapes are refused.
        if (i + 6 > s.size() || s[i + 1] != 'u') return false;
        cp = 0;
        for (std::size_t k = i + 2; k < i + 6; ++k) {
            int d = hex_digit(s[k]);
            if (d < 0) return false;
            cp = cp * 16 + static_cast<unsigned>(d);
        }
        i += 6;
        return true;
    }
    if (c < 0x80) {
        cp = c;
        i += 1;
        return true;
    }
    if ((c & 0xE0) != 0xC0 || i + 1 >= s.size() || (byte(i + 1) & 0xC0) != 0x80) return false;
    cp = ((c & 0x1F) << 6) | (byte(i + 1) & 0x3F);
    i += 2;
    // The bytes C1 81 would decode to 0x41, a plain letter in a longer form, and are refused.
    return cp >= 0x80;  // no overlong forms
}

}  // namespace

bool check_excludes() {
    return keys::get(eng::store(), keys::which_country) == excluded && !run::ignore_country;
}

Reply read_reply(std::string_view body) {
    Reply r;
    if (body.size() > max_reply_bytes) {
        r.why = "reply of " + std::to_string(body.size()) + " bytes is over " + std::to_string(max_reply_bytes);
        return r;
    }
    // In {"a":"b","c":"France" the pieces are {, a, b, c and France, so the opening brace counts
    // as the first.
    std::vector<std::string_view> pieces = first_pieces(body, 5);
    if (pieces.size() < 5) {
        r.kind = Reply::Kind::too_few_pieces;
        r.why = "reply has " + std::to_string(pieces.size()) + " pieces, the name is the fifth";
        return r;
    }
    std::string_view raw = trim(pieces[4]);
    std::string name;
    std::size_t chars = 0;
    // chars counts characters while next_code_point moves i by bytes: Curaçao is 7 characters in 8
    // bytes of UTF-8.
    for (std::size_t i = 0; i < raw.size(); ++chars) {
        unsigned cp = 0;
        if (!next_code_point(raw, i, cp) || !is_allowed(cp)) {
            r.why = "the country name holds a character that no country name has";
            return r;
        }
        append_utf8(name, cp);
    }
    if (chars == 0 || chars > max_name_chars) {
        r.why = "the country name is " + std::to_string(chars) + " characters long";
        return r;
    }
    r.kind = Reply::Kind::name;
    r.name = std::move(name);
    return r;
}

}  // namespace country

void GeoData::describe(eng::Describe<GeoData>& d) {
    d.method<&GeoData::WaitForRequest>("WaitForRequest");
    d.method<&GeoData::on_scene_loaded>("on_scene_loaded");
}

void GeoData::start() {
    eng::world().add_scene_loaded_listener(*this, "on_scene_loaded");
    start_routine(WaitForRequest());
}

bool GeoData::request_pending() const { return request && !request->done(); }

void GeoData::on_scene_loaded() {
    // A stored country other than the excluded one is not looked up again on scene loads.
    if (keys::get(eng::store(), keys::which_country) == country::excluded && !request_pending())
        start_routine(WaitForRequest());
}

eng::Routine GeoData::WaitForRequest() {
    if (request_pending()) co_return;
    request = eng::web().get(eng::settings().get_string("geo_url"));
    // The local pointer keeps this request alive across the wait, even if the member is given
    // another one.
    std::shared_ptr<eng::WebRequest> sent = request;
    co_await *sent;
    take_reply(*sent);
}

void GeoData::take_reply(const eng::WebRequest& reply) {
    eng::Store& s = eng::store();
    if (!reply.succeeded()) {
        std::string why = reply.network_error() ? reply.error_text() : "HTTP " + std::to_string(reply.status());
        eng::log_warning("country lookup failed (" + why + "); counting the device as excluded");
        // A name stored by an earlier lookup is overwritten here too.
        keys::set(s, keys::which_country, country::excluded);
        return;
    }
    country::Reply r = country::read_reply(reply.text());
    switch (r.kind) {
        case country::Reply::Kind::name:
            keys::set(s, keys::which_country, r.name);
            break;
        case country::Reply::Kind::too_few_pieces:
            eng::log_warning("country lookup: " + r.why + "; the stored country stays");
            break;
        case country::Reply::Kind::unusable:
            eng::log_warning("country lookup: " + r.why + "; counting the device as excluded");
            keys::set(s, keys::which_country, country::excluded);
            break;
    }
}

MM_COMPONENT(GeoData)
