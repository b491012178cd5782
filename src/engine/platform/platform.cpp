/*
 * Answers questions about the environment the game runs in, such as today's UTC date and the
 * platform name, and passes links, shared text and quit requests outwards. Command-line arguments
 * are parsed one at a time into an options struct, which is applied to the Platform object in a
 * separate step. Links are checked before they are logged as opened or reach the handler, and the
 * last accepted link and last shared text are remembered even when headless.
 */
#include "engine/platform/platform.h"

#include <cstdio>
#include <memory>

#include "engine/log.h"
#include "engine/text_util.h"

namespace eng {
namespace {

constexpr std::size_t kMaxLinkBytes = 4096;

// Century years count only when divisible by 400: 2000 is a leap year, 1900 is not.
bool is_leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must already be known to lie in 1 to 12, as it indexes the table directly.
int days_in_month(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && is_leap(y) ? 29 : days[m - 1];
}

// Empty text succeeds with 0, and there is no overflow check; the callers pass pieces of two or
// four characters, so the value stays at or below 9999.
bool digits(std::string_view text, int& out) {
    out = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}


}  // namespace

std::optional<Date> parse_date(std::string_view text) {
    // The exact length makes the fixed offsets below valid and forces zero padding: "2024-3-05" is
    // refused.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    Date d;
    if (!digits(text.substr(0, 4), d.year) || !digits(text.substr(5, 2), d.month) || !digits(text.substr(8, 2), d.day))
        return std::nullopt;
    // The month is tested before days_in_month uses it. The day is checked against the real month,
    // so 2024-02-29 passes and 2023-02-29 does not.
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > days_in_month(d.year, d.month))
        return std::nullopt;
    return d;
}

std::string format_date(const Date& date) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", date.year, date.month, date.day);
    return buf;
}

std::optional<RuntimePlatform> parse_platform_name(std::string_view name) {
    if (name == "android") return RuntimePlatform::android;
    if (name == "ios") return RuntimePlatform::ios;
    if (name == "desktop") return RuntimePlatform::desktop;
    return std::nullopt;
}

const char* platform_name(RuntimePlatform p) {
    switch (p) {
        case RuntimePlatform::android: return "android";
        case RuntimePlatform::ios: return "ios";
        // Shares the return below, so a value outside the enum is named desktop as well.
        case RuntimePlatform::desktop: break;
    }
    return "desktop";
}

// A fixed date wins over an injected clock, which wins over the system clock. Flooring to whole
// days rounds down, so a time before 1970 also falls on its own date.
Date Platform::today_utc() const {
    if (fixed_date_) return *fixed_date_;
    auto now = clock_ ? clock_() : std::chrono::system_clock::now();
    std::chrono::year_month_day ymd{std::chrono::floor<std::chrono::days>(now)};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

bool Platform::is_openable_link(std::string_view url) {
    if (url.empty() || url.size() > kMaxLinkBytes) return false;
    // Refuses spaces, control characters and non-ASCII bytes, so such characters have to be
    // percent-encoded by the caller.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f) return false;
    std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme = lower(url.substr(0, colon));
    std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https")
        return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
    if (scheme == "market" || scheme == "itms-apps") return !rest.empty();
    return false;
}

bool Platform::open_link(std::string_view url) {
    if (!is_openable_link(url)) {
        log_warning("refused to open link " + loggable(url));
        return false;
    }
    // Stored only after the check, so a refused link leaves the previous one in place.
    last_link_ = url;
    // The link counts as not opened here: it is logged and the result is false, although
    // last_link_ has changed.
    if (headless_ || !link_handler_) {
        log_info("open link: " + last_link_);
        return false;
    }
    std::string why;
    if (link_handler_(last_link_, why)) return true;
    log_warning("the system did not open the link " + loggable(url) + (why.empty() ? "" : ": " + loggable(why)));
    return false;
}

void Platform::share_text(std::string_view text) {
    last_share_ = text;
    if (headless_ || !share_handler_) log_info("share: " + loggable(text));
    else share_handler_(last_share_);
}

void Platform::request_quit() {
    // Logged on the first request only; repeated requests leave the flag set.
    if (!quit_requested_) log_info("quit requested");
    quit_requested_ = true;
}

Platform& platform() {
    return *world().system<Platform>();
}

// Handles the argument at i. On a match that takes a value, i is moved onto that value, so the
// caller's own increment steps past both; for not_mine it stays put and another parser can try the
// same argument.
ArgResult parse_platform_arg(int argc, char** argv, int& i, PlatformOptions& out, std::string& error) {
    std::string_view a = argv[i];
    if (a == "--dev-build") {
        out.development_build = true;
        return ArgResult::taken;
    }
    if (a != "--platform" && a != "--utc-date") return ArgResult::not_mine;
    if (i + 1 >= argc) {
        error = std::string(a) + " needs a value";
        return ArgResult::error;
    }
    std::string_view v = argv[++i];
    if (a == "--platform") {
        // A bad name leaves the option empty, clearing any value given earlier, and falls through
        // to the error return.
        out.platform = parse_platform_name(v);
        if (out.platform) return ArgResult::taken;
        error = "--platform needs android, ios or desktop, not \"" + loggable(v) + "\"";
    } else {
        out.utc_date = parse_date(v);
        if (out.utc_date) return ArgResult::taken;
        error = "--utc-date needs a real date as YYYY-MM-DD, not \"" + loggable(v) + "\"";
    }
    return ArgResult::error;
}

const char* platform_usage_text() {
    return "  --platform NAME     act as android, ios or desktop (the game plays as android: the phone,\n"
           "                      the mouse as a finger)\n"
           "  --dev-build         turn on development-build behaviour\n"
           "  --utc-date DATE     take DATE (YYYY-MM-DD) as today's UTC date\n";
}

// Touches only what was given on the command line; an absent option leaves the platform's current
// setting, and development mode can be turned on here but not off.
void apply_platform_options(Platform& p, const PlatformOptions& options) {
    if (options.platform) p.set_runtime_platform(*options.platform);
    if (options.development_build) p.set_development_build(true);
    if (options.utc_date) p.set_utc_date(options.utc_date);
}

}  // namespace eng
