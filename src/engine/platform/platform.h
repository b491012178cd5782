// Services of the device the game runs on: which platform it is, the development-build flag,
// today's UTC date (fixable for tests), opening links, sharing text, quitting, orientation and
// keep-awake. Headless, links and shares are only logged and remembered.
#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/world.h"

namespace eng {

enum class RuntimePlatform { desktop, android, ios };
enum class Orientation { landscape_left, landscape_right, landscape_auto, portrait };

struct Date {
    int year = 1970;
    int month = 1;
    int day = 1;
    bool operator==(const Date&) const = default;
};

// "YYYY-MM-DD" naming a real calendar day (leap years included); nothing else.
std::optional<Date> parse_date(std::string_view text);
std::string format_date(const Date& date);

std::optional<RuntimePlatform> parse_platform_name(std::string_view name);
const char* platform_name(RuntimePlatform p);

class Platform : public System {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    using Handler = std::function<void(const std::string&)>;
    // Hands a checked link to the system; false (with the system's reason in `why`) when it did not take it.
    using LinkHandler = std::function<bool(const std::string& url, std::string& why)>;

    RuntimePlatform runtime_platform() const { return platform_; }
    void set_runtime_platform(RuntimePlatform p) { platform_ = p; }
    bool is_mobile() const { return platform_ != RuntimePlatform::desktop; }

    bool development_build() const { return development_build_; }
    void set_development_build(bool on) { development_build_ = on; }

    // The fixed date when one is set, else the clock's (by default the real) UTC date.
    Date today_utc() const;
    std::string today_utc_text() const { return format_date(today_utc()); }
    void set_utc_date(std::optional<Date> date) { fixed_date_ = date; }
    void set_clock(Clock clock) { clock_ = std::move(clock); }

    // Only http(s) and store links ("market:", "itms-apps:") open; anything else is refused with a log line.
    // True only when the link was handed to the system (the shell's handler took it); headless, or
    // with no handler, the link is logged and false is returned, so nothing is recorded as opened.
    static bool is_openable_link(std::string_view url);
    bool open_link(std::string_view url);
    void share_text(std::string_view text);
    const std::string& last_opened_link() const { return last_link_; }
    const std::string& last_shared_text() const { return last_share_; }

    // With a window the shell hands links and shares to the device; headless they are only logged.
    bool headless() const { return headless_; }
    void set_headless(bool on) { headless_ = on; }
    // The link handler says whether the system took the link (a desktop's browser, a phone's store).
    void set_link_handler(LinkHandler h) { link_handler_ = std::move(h); }
    void set_share_handler(Handler h) { share_handler_ = std::move(h); }

    void request_quit();
    bool quit_requested() const { return quit_requested_; }

    Orientation orientation() const { return orientation_; }
    void set_orientation(Orientation o) { orientation_ = o; }
    bool keep_awake() const { return keep_awake_; }
    void set_keep_awake(bool on) { keep_awake_ = on; }

private:
    RuntimePlatform platform_ = RuntimePlatform::desktop;
    bool development_build_ = false;
    std::optional<Date> fixed_date_;
    Clock clock_;
    bool headless_ = true;
    LinkHandler link_handler_;
    Handler share_handler_;
    std::string last_link_, last_share_;
    bool quit_requested_ = false;
    Orientation orientation_ = Orientation::landscape_auto;
    bool keep_awake_ = false;
};

// The world's platform services (made with the world).
Platform& platform();

// ---- command line: --platform android|ios|desktop, --dev-build, --utc-date YYYY-MM-DD ----
struct PlatformOptions {
    std::optional<RuntimePlatform> platform;
    bool development_build = false;
    std::optional<Date> utc_date;
};

enum class ArgResult { not_mine, taken, error };

// Looks at argv[i]; when it is one of the options above, takes it (and its value, moving i on).
// On a bad or missing value fills error and returns ArgResult::error.
ArgResult parse_platform_arg(int argc, char** argv, int& i, PlatformOptions& out, std::string& error);
const char* platform_usage_text();
void apply_platform_options(Platform& p, const PlatformOptions& options);

}  // namespace eng
