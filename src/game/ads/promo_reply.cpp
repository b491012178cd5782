/*
 * Pure text handling for the promotion fetchers: one part builds page addresses, the other turns a
 * reply body into either a link or a reason for the log. Nothing here sends requests or stores the
 * link.
 */
#include "game/ads/promo_reply.h"

#include <algorithm>

#include "engine/platform/platform.h"

namespace promo {

namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

bool code_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

Reply read_reply(std::string_view body) {
    Reply r;
    // Measured before trimming, so surrounding blanks count: 4096 bytes pass, 4097 do not.
    if (body.size() > max_reply_bytes) {
        r.why = "the reply is " + std::to_string(body.size()) + " bytes, over " + std::to_string(max_reply_bytes);
        return r;
    }
    std::string_view link = trim(body);
    if (link.empty()) {
        r.why = "the reply is empty";
        return r;
    }
    if (!eng::Platform::is_openable_link(link)) {
        r.why = "the reply is not a link that can be opened";
        return r;
    }
    r.ok = true;
    r.link = std::string(link);
    return r;
}

std::string page_url(std::string_view account_prefix, int n) {
    return std::string(account_prefix) + std::to_string(n) + ".html";
}

// Server "S" and code "ab" give "S/ab/ab_", and page_url with 2 then gives "S/ab/ab_2.html". The
// code becomes part of a path, so slashes, dots and blanks are refused.
std::string account_prefix(std::string_view server, std::string_view code) {
    if (server.empty() || code.empty() || code.size() > 64 || !std::all_of(code.begin(), code.end(), code_char)) return {};
    std::string c(code);
    return std::string(server) + "/" + c + "/" + c + "_";
}

}  // namespace promo
