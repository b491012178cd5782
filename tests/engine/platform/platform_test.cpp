// Platform services: dates and the injectable clock, which links may open, sharing, the
// command-line options and one Platform per world.
#include "engine/platform/platform.h"

#include <gtest/gtest.h>

#include <ctime>
#include <vector>

#include "engine/log.h"
#include "engine/runner.h"

using eng::ArgResult;
using eng::Date;
using eng::LogCapture;
using eng::LogLevel;
using eng::Platform;
using eng::RuntimePlatform;

namespace {

std::chrono::system_clock::time_point utc(int y, unsigned m, unsigned d, int h, int min, int s) {
    using namespace std::chrono;
    return sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{min} + seconds{s};
}

// Takes the date through the C library, independently of the Platform code it is compared with.
// The text needs 10 characters and a terminator, which fit in the 16 bytes.
std::string real_utc_date_text() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

}  // namespace

// ---------------------------------------------------------------- dates

struct DateCase {
    const char* text;
    bool valid;
};

class DateText : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateText, ParsesOnlyRealCalendarDaysAndRoundTrips) {
    auto d = eng::parse_date(GetParam().text);
    // Stops here on a mismatch, so the round trip below runs only for dates expected to be valid.
    ASSERT_EQ(d.has_value(), GetParam().valid) << GetParam().text;
    if (d) {
        EXPECT_EQ(eng::format_date(*d), GetParam().text);
    }
}

// 2000 is a leap year because 400 divides it, while 1900 is not. Year 1 is the earliest accepted
// here and year 0 is refused. The rest pin the exact shape: two-digit month and day, dashes, no
// sign and no trailing space.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateText,
    ::testing::Values(DateCase{"2024-02-29", true}, DateCase{"2000-02-29", true}, DateCase{"2023-12-31", true},
                      DateCase{"0001-01-01", true}, DateCase{"2023-02-29", false}, DateCase{"1900-02-29", false},
                      DateCase{"2024-04-31", false}, DateCase{"2024-13-01", false}, DateCase{"2024-00-10", false},
                      DateCase{"2024-01-00", false}, DateCase{"0000-01-01", false}, DateCase{"2024-1-01", false},
                      DateCase{"20240101", false}, DateCase{"2024-01-01 ", false}, DateCase{"2024/01/01", false},
                      DateCase{"+024-01-01", false}, DateCase{"", false}, DateCase{"abcd-ef-gh", false}));

TEST(PlatformDate, FixedDateWinsOverTheClock) {
    Platform p;
    p.set_clock([] { return utc(2021, 3, 4, 12, 0, 0); });
    p.set_utc_date(Date{2030, 1, 2});
    EXPECT_EQ(p.today_utc_text(), "2030-01-02");
    // Clearing the fixed date brings back the clock set earlier, which the override had only
    // hidden.
    p.set_utc_date(std::nullopt);
    EXPECT_EQ(p.today_utc_text(), "2021-03-04");
}

TEST(PlatformDate, ClockDayTurnsAtUtcMidnight) {
    Platform p;
    auto t = utc(2024, 2, 28, 23, 59, 59);
    // The clock reads t by reference, so changing t below moves the time without setting a new
    // clock.
    p.set_clock([&t] { return t; });
    EXPECT_EQ(p.today_utc_text(), "2024-02-28");
    t += std::chrono::seconds(1);
    EXPECT_EQ(p.today_utc_text(), "2024-02-29");
    // This is 3600 seconds before the epoch: rounding towards zero would give day 0, 1970-01-01,
    // while rounding down gives day -1, the expected date.
    t = utc(1969, 12, 31, 23, 0, 0);  // before the epoch rounds down, not towards zero
    EXPECT_EQ(p.today_utc_text(), "1969-12-31");
}

TEST(PlatformDate, WithoutClockItIsTheRealUtcDate) {
    Platform p;
    // The date is read on both sides of the call, so the test still passes when UTC midnight falls
    // between the readings.
    std::string before = real_utc_date_text();
    std::string today = p.today_utc_text();
    std::string after = real_utc_date_text();
    EXPECT_TRUE(today == before || today == after) << today;
}

// ---------------------------------------------------------------- links and sharing

struct LinkCase {
    const char* url;
    bool opens;
};

class Links : public ::testing::TestWithParam<LinkCase> {};

TEST_P(Links, OnlyWebAndStoreSchemesOpen) {
    const LinkCase& c = GetParam();
    Platform p;
    // Gives last_opened_link a known value, so a refused link can be shown to leave it alone. The
    // capture starts afterwards to keep this link's line out of the count.
    p.open_link("https://before.example/");
    LogCapture log;
    EXPECT_FALSE(p.open_link(c.url));  // headless: logged at most, never handed over
    ASSERT_EQ(log.entries().size(), 1u);
    if (c.opens) {
        EXPECT_EQ(log.entries()[0].text, std::string("open link: ") + c.url);
        EXPECT_EQ(p.last_opened_link(), c.url);
    } else {
        EXPECT_EQ(log.entries()[0].level, LogLevel::warning);
        // rfind with position 0 matches only at the start, so this is a prefix test. The next
        // check matters for the case with a line break in its url, which must not split the log
        // line.
        EXPECT_EQ(log.entries()[0].text.rfind("refused to open link ", 0), 0u);
        EXPECT_EQ(log.entries()[0].text.find('\n'), std::string::npos);
        EXPECT_EQ(p.last_opened_link(), "https://before.example/");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Links,
    ::testing::Values(LinkCase{"https://example.org/page?x=1", true}, LinkCase{"http://example.org", true},
                      LinkCase{"HTTPS://EXAMPLE.ORG/", true}, LinkCase{"market://details?id=com.example.game", true},
                      LinkCase{"itms-apps://apps.example.com/app/id123", true},
                      LinkCase{"javascript:alert(1)", false}, LinkCase{"file:///etc/passwd", false},
                      LinkCase{"intent://scan/#Intent;end", false}, LinkCase{"mailto:someone@example.org", false},
                      LinkCase{"tel:+123", false}, LinkCase{"ftp://example.org/", false},
                      LinkCase{"example.org/page", false}, LinkCase{"https:example.org", false},
                      LinkCase{"https://", false}, LinkCase{"https:///path", false}, LinkCase{"market:", false},
                      LinkCase{"https://example.org/a b", false}, LinkCase{"https://example.org/\nmarket:x", false},
                      LinkCase{"", false}));

TEST(PlatformLinks, AWindowedShellGetsLinksAndSharesInsteadOfTheLog) {
    Platform p;
    std::vector<std::string> opened, shared;
    // Captured by reference, so the test can later make the same handler fail and give a reason in
    // why.
    bool system_takes_it = true;
    p.set_link_handler([&](const std::string& url, std::string& why) {
        opened.push_back(url);
        if (!system_takes_it) why = "no browser is set";
        return system_takes_it;
    });
    p.set_share_handler([&](const std::string& text) { shared.push_back(text); });
    {
        // This block ends the first capture before the next begins, so the later checks see the
        // windowed calls alone. The handlers are already set here, which shows that headless mode
        // bypasses them.
        LogCapture log;
        p.open_link("https://headless.example/");
        p.share_text("headless text");
        EXPECT_TRUE(opened.empty());  // headless by default
        EXPECT_TRUE(log.contains("open link: https://headless.example/"));
        EXPECT_TRUE(log.contains("share: headless text"));
    }
    p.set_headless(false);
    LogCapture log;
    EXPECT_TRUE(p.open_link("market://details?id=x"));
    EXPECT_FALSE(p.open_link("file:///x"));
    p.share_text("windowed text");
    // The file link is missing because it was refused before the handler was asked; its trace is
    // the warning checked below.
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=x"});
    EXPECT_EQ(shared, std::vector<std::string>{"windowed text"});
    EXPECT_EQ(log.count_containing("refused to open link file:///x"), 1);
    EXPECT_FALSE(log.contains("share:"));
    // A system that cannot open it: not reported as opened, and said on one line with the system's reason.
    system_takes_it = false;
    // The handler's failure must add exactly one line, so the total is compared with the count
    // from before the call.
    const std::size_t lines_before = log.entries().size();
    EXPECT_FALSE(p.open_link("https://nobrowser.example/"));
    EXPECT_EQ(log.count_containing("the system did not open the link https://nobrowser.example/: no browser is set"), 1);
    EXPECT_EQ(log.entries().size(), lines_before + 1);
}

TEST(PlatformShare, SharesAreRememberedAndLoggedOnOneLine) {
    Platform p;
    LogCapture log;
    p.share_text("I scored 120\nin mission 3");
    EXPECT_EQ(p.last_shared_text(), "I scored 120\nin mission 3");
    ASSERT_EQ(log.entries().size(), 1u);
    // The line break is replaced by a space in the log only; the remembered text above keeps it.
    EXPECT_EQ(log.entries()[0].text, "share: I scored 120 in mission 3");
}

TEST(PlatformState, QuitIsLoggedOnceAndStaysRequested) {
    Platform p;
    EXPECT_FALSE(p.quit_requested());
    LogCapture log;
    p.request_quit();
    p.request_quit();
    EXPECT_TRUE(p.quit_requested());
    EXPECT_EQ(log.count_containing("quit requested"), 1);
}

TEST(PlatformState, OneFreshPlatformPerWorld) {
    {
        // The first runner is destroyed at the end of this block, before the second is made. The
        // defaults checked afterwards differ from what is set here, so a Platform carried over
        // between worlds would fail them.
        eng::Runner r;
        eng::platform().set_runtime_platform(RuntimePlatform::ios);
        eng::platform().set_keep_awake(true);
        EXPECT_EQ(&eng::platform(), r.world().system<Platform>());
        EXPECT_TRUE(eng::platform().is_mobile());
    }
    eng::Runner r;
    EXPECT_EQ(eng::platform().runtime_platform(), RuntimePlatform::desktop);
    EXPECT_FALSE(eng::platform().keep_awake());
    EXPECT_EQ(eng::platform().orientation(), eng::Orientation::landscape_auto);
    EXPECT_TRUE(eng::platform().headless());
}

// ---------------------------------------------------------------- command line

namespace {

struct Parsed {
    std::vector<ArgResult> results;
    eng::PlatformOptions options;
    std::string error;
    // Index into argv, where 0 is the program name. It equals argc when the arguments ran out
    // without an error, and otherwise marks where the parser gave up.
    int stopped_at = 0;
};

// Runs the option parser over argv the way the app's loop does; stops at the first error.
Parsed parse(std::vector<std::string> args) {
    // The loop starts at 1, as for a real command line, so a program name has to fill slot 0. It
    // goes in before the pointers below are taken, because inserting may move the strings.
    args.insert(args.begin(), "marksman");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    Parsed p;
    int argc = static_cast<int>(argv.size());
    int i = 1;
    for (; i < argc; ++i) {
        // The parser moves i onto the value when an option takes one, and the loop's own increment
        // then steps past it.
        ArgResult r = eng::parse_platform_arg(argc, argv.data(), i, p.options, p.error);
        p.results.push_back(r);
        if (r == ArgResult::error) break;
    }
    p.stopped_at = i;
    return p;
}

}  // namespace

TEST(PlatformOptions, TakesItsOptionsWithValuesAndLeavesOthers) {
    Parsed p = parse({"--scene", "menu", "--platform", "android", "--dev-build", "--utc-date", "2024-02-29"});
    using R = ArgResult;
    // Seven arguments give five results: "--scene" and its value "menu" are each left for others,
    // while "--platform android" and "--utc-date 2024-02-29" count once each, with "--dev-build"
    // between them.
    EXPECT_EQ(p.results, (std::vector<R>{R::not_mine, R::not_mine, R::taken, R::taken, R::taken}));
    EXPECT_TRUE(p.error.empty());
    Platform platform;
    eng::apply_platform_options(platform, p.options);
    EXPECT_EQ(platform.runtime_platform(), RuntimePlatform::android);
    EXPECT_TRUE(platform.development_build());
    EXPECT_EQ(platform.today_utc_text(), "2024-02-29");
}

TEST(PlatformOptions, NothingGivenChangesNothing) {
    Platform platform;
    // Set to something other than the default desktop, so options that wrongly applied a default
    // would be noticed.
    platform.set_runtime_platform(RuntimePlatform::ios);
    eng::apply_platform_options(platform, parse({}).options);
    EXPECT_EQ(platform.runtime_platform(), RuntimePlatform::ios);
    EXPECT_FALSE(platform.development_build());
}

struct BadOption {
    std::vector<std::string> args;
    // A part of the expected error text, not necessarily the whole.
    const char* message;
};

class BadOptions : public ::testing::TestWithParam<BadOption> {};

TEST_P(BadOptions, AreRejectedWithAClearMessage) {
    Parsed p = parse(GetParam().args);
    ASSERT_FALSE(p.results.empty());
    // parse stops at the first error, so the error is the last result. With "--dev-build" and a
    // bare "--platform" the results are taken, then error.
    EXPECT_EQ(p.results.back(), ArgResult::error);
    EXPECT_NE(p.error.find(GetParam().message), std::string::npos) << p.error;
}

// Both a wrong value and a missing one are errors, and the message quotes the wrong value.
// "Android" fails because platform names, unlike link schemes, are matched with their letter case.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadOptions,
    ::testing::Values(BadOption{{"--utc-date", "2023-02-29"}, "--utc-date needs a real date as YYYY-MM-DD, not \"2023-02-29\""},
                      BadOption{{"--utc-date", "yesterday"}, "YYYY-MM-DD"},
                      BadOption{{"--utc-date"}, "--utc-date needs a value"},
                      BadOption{{"--platform", "windows"}, "android, ios or desktop, not \"windows\""},
                      BadOption{{"--platform", "Android"}, "not \"Android\""},
                      BadOption{{"--dev-build", "--platform"}, "--platform needs a value"}));

TEST(PlatformOptions, PlatformNamesRoundTrip) {
    // Covers the names in both directions, so a name changed on one side alone fails here.
    for (RuntimePlatform p : {RuntimePlatform::android, RuntimePlatform::ios, RuntimePlatform::desktop})
        EXPECT_EQ(eng::parse_platform_name(eng::platform_name(p)), p);
}
