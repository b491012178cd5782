// The promotion server's answer: a plain text page whose body is the more-games link. A body is
// taken only when, with the surrounding blanks and line breaks removed, it is a link the platform
// will open (http, https or a store scheme, printable, not too long); anything else (an error or
// captive-portal page served as 200, an empty body) is refused and the previous link stays.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace promo {

inline constexpr std::size_t max_reply_bytes = 4096;

struct Reply {
    bool ok = false;
    std::string link;  // when ok
    std::string why;   // when not, for the log
};

Reply read_reply(std::string_view body);

// The address of one promotion page: prefix + n + ".html".
std::string page_url(std::string_view account_prefix, int n);
// server + "/" + code + "/" + code + "_"; empty when the code is not a plain word.
std::string account_prefix(std::string_view server, std::string_view code);

}  // namespace promo
