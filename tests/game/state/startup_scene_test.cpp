// The start-up scene end to end: first-run defaults, the one-time consent dialog
// pressed through injected input, the loading bar and the hand-over to the main
// menu, test mode of development builds, the ads-release date check, the
// long-lived objects across scene changes, and the country lookup against a
// local HTTP server (replies, failures, retries, malformed and huge bodies).
// Every wait on the network is bounded in wall-clock time.
#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "support/net.h"
#include "engine/input/input_script.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "engine/platform/store.h"
#include "engine/runner.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/menus/main_menu_controller.h"
#include "game/state/fake_loading.h"
#include "game/state/geo_data.h"
#include "game/state/infinite_object.h"
#include "game/state/preloadingscene.h"
#include "game/state/read_date.h"
#include "game/state/read_date_starter.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Measured on the steady clock, not in game time, because the network threads do not advance with
// the frames. It limits both the server's start and Startup::step_until.
constexpr auto kMaxWait = 10s;

// The country service stand-in on 127.0.0.1. "/geo" answers with the status and
// body set by the test (and counts its requests); "/hold" never answers while the
// test runs, so a start-up that must not learn its country does not.
class GeoServer {
public:
    GeoServer() {
        // A proxy configured on the machine must not catch requests to the loopback address. Both
        // spellings are set because programs differ in which one they read.
        setenv("no_proxy", "127.0.0.1", 1);
        setenv("NO_PROXY", "127.0.0.1", 1);
        // Runs on a server thread while the test thread may call answer() or hits(), hence the
        // lock.
        server_.Get("/geo", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            ++hits_;
            // The index stops at the last entry: with two replies, requests get 0, 1, 1 and so on.
            // replies_ must therefore hold at least one entry, since size() - 1 of an empty vector
            // wraps round to a huge number.
            std::size_t i = std::min(answered_++, replies_.size() - 1);
            res.status = replies_[i].status;
            res.set_content(replies_[i].body, "application/json");
        });
        server_.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
            // Waits in short sleeps so that the destructor can end it quickly through release_.
            // Left alone it gives up after 1000 rounds of 5 ms, so about five seconds, and then
            // answers 503.
            for (int i = 0; i < 1000 && !release_; ++i) std::this_thread::sleep_for(5ms);
            res.status = 503;
        });
        // Binding happens here and not on the thread, so the port is known before a test can call
        // url(). A failed bind gives no positive port; then no thread starts and running() stays
        // false.
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ > 0) thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Listening begins on the other thread, so the constructor waits for it; otherwise a test
        // could find running() false merely by being early.
        for (auto end = std::chrono::steady_clock::now() + kMaxWait;
             port_ > 0 && !server_.is_running() && std::chrono::steady_clock::now() < end;)
            std::this_thread::sleep_for(1ms);
    }
    // The order matters: release_ lets a waiting "/hold" handler return, stop() ends the
    // listening, and join() then waits for the thread. Destroying a std::thread that is still
    // joinable would terminate the program.
    ~GeoServer() {
        release_ = true;
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    bool running() const { return port_ > 0 && server_.is_running(); }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    struct Reply {
        int status = 200;
        std::string body;
    };
    // The replies in order; the last one repeats.
    void answer(std::vector<Reply> replies) {
        // Starts the sequence again from the first reply but leaves hits_ alone, so the request
        // count covers the server's whole life.
        std::lock_guard lock(mutex_);
        replies_ = std::move(replies);
        answered_ = 0;
    }
    int hits() const {
        std::lock_guard lock(mutex_);
        return hits_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    // Atomic because the "/hold" handler reads it without taking the mutex.
    std::atomic<bool> release_{false};
    mutable std::mutex mutex_;
    std::vector<Reply> replies_{{200, R"({"country_code":"DE","country":"Germany"})"}};
    std::size_t answered_ = 0;
    int hits_ = 0;
};

using test::closed_port;

std::string geo_reply(const std::string& code, const std::string& name) {
    return R"({"country_code":")" + code + R"(","country":")" + name + R"("})";
}

// The game's asset folder with the start-up controller's fields changed: every
// entry linked, except the start-up scene, which is a patched copy.
class PatchedAssets {
public:
    explicit PatchedAssets(const nlohmann::json& controller_fields) {
        // Several of these can be built in one process, so the process id alone would not tell
        // their folders apart; the serial gives _1, _2 and so on.
        static int serial = 0;
        fs::path source = eng::World::default_asset_dir();
        dir_ = fs::temp_directory_path() /
               ("mm_startup_assets_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "scenes");
        for (const auto& e : fs::directory_iterator(source))
            if (e.path().filename() != "scenes") fs::create_directory_symlink(e.path(), dir_ / e.path().filename());
        // The scenes are linked one by one so that startup.json can be left out. Were it linked
        // too, writing the patched scene would go through the link into the game's own file.
        for (const auto& e : fs::directory_iterator(source / "scenes"))
            if (e.path().filename() != "startup.json") fs::create_symlink(e.path(), dir_ / "scenes" / e.path().filename());
        nlohmann::json scene = nlohmann::json::parse(std::ifstream(source / "scenes" / "startup.json"));
        for (auto& object : scene["objects"]) {
            // operator[] on a non-const JSON object inserts a missing key as null, so without this
            // check the patched scene would gain empty "components" entries.
            if (!object.contains("components")) continue;
            // update() replaces or adds the given keys and keeps the controller's other fields; an
            // empty object changes nothing.
            for (auto& component : object["components"])
                if (component["type"] == "preloadingscene") component["fields"].update(controller_fields);
        }
        std::ofstream(dir_ / "scenes" / "startup.json") << scene.dump(2);
    }
    ~PatchedAssets() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
};

class Startup : public ::testing::Test {
protected:
    explicit Startup(eng::RunnerOptions options = {}) : r(options) {}

    // Tests start with an address that gives no country, so "which_country" changes only where a
    // test asks for it. The fixed date keeps the release check independent of the day of the run,
    // and lies after the release date.
    void SetUp() override {
        ASSERT_TRUE(server.running());
        look_up_at(server.url("/hold"));
        eng::platform().set_utc_date(eng::Date{2020, 3, 14});
    }

    // Call it before loading the scene whose lookup should use the address. The retry tests call
    // it a second time to redirect the next lookup.
    void look_up_at(const std::string& url) { eng::settings().set_environment({{"MARKSMAN_GEO_URL", url}}); }
    eng::Store& store() { return r.store(); }
    eng::World& world() { return r.world(); }
    // Valid only while the start-up scene is loaded, because the search result is dereferenced
    // unchecked.
    preloadingscene& controller() { return *world().find_object_of_type<preloadingscene>(); }
    GeoData* lookup() { return world().find_object_of_type<GeoData>(); }

    // Steps frames, sleeping a little between them, until done() holds; false after kMaxWait.
    bool step_until(const std::function<bool()>& done) {
        for (auto end = std::chrono::steady_clock::now() + kMaxWait; std::chrono::steady_clock::now() < end;) {
            // The step comes before the question, so at least one frame runs even if the condition
            // already holds.
            r.step();
            if (done()) return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }
    // Steps until the active scene is `scene`; the game seconds that took, or none after max_frames.
    std::optional<double> seconds_until_scene(const std::string& scene, int max_frames = 1200) {
        // At 60 frames a second the default limit of 1200 frames is 20 game seconds, well beyond
        // the longest bar of 6. No real time is waited for here, unlike in step_until.
        double t0 = eng::time();
        if (!r.step_until([&] { return world().active_scene() == scene; }, max_frames)) return std::nullopt;
        return eng::time() - t0;
    }
    // Changes scene inside a frame, as the game does.
    void change_scene(const std::string& scene) {
        world().load_scene(scene);
        r.step();
        // A fatal assertion in a helper returns from the helper alone; the calling test records
        // the failure and carries on.
        ASSERT_EQ(world().active_scene(), scene);
    }
    // Searches what would be drawn, not the objects, and the text must match in full.
    bool draws_text(const std::string& text) {
        std::vector<eng::DrawCommand> commands;
        eng::collect_ui_draw_commands(world(), commands);
        for (const auto& c : commands)
            if (c.kind == eng::DrawCommand::Kind::text && c.text == text) return true;
        return false;
    }
    int objects_named(const std::string& name) {
        int n = 0;
        world().for_each_object([&](const eng::GameObject& o) { n += o.name() == name; });
        return n;
    }

    GeoServer server;  // declared first: it outlives the client's connections
    eng::Runner r;
};

// ---------------------------------------------------------------- first run and consent

TEST_F(Startup, FirstRunWritesTheFreshInstallDefaultsAndKeepsThemThroughTheMainMenu) {
    ASSERT_TRUE(r.load("startup"));
    r.step();
    // Run once after the first frame and again in the main menu, to show that the menu's own start
    // does not change the values.
    auto check_defaults = [&] {
        EXPECT_EQ(store().get_int("total_coins"), 10);
        EXPECT_EQ(store().get_int("air_strike_count"), 1);
        EXPECT_EQ(store().get_int("medic_pack_count"), 2);
        EXPECT_EQ(store().get_int("grenade_count"), 2);
        // Absent and zero are told apart: no key is written for rockets, and reading the missing
        // key gives 0.
        EXPECT_FALSE(store().has_key("rocket_count"));
        EXPECT_EQ(store().get_int("rocket_count"), 0);
        EXPECT_EQ(store().get_int("tut"), 0);
        EXPECT_EQ(store().get_int("rate_us_pressed"), 0);
        EXPECT_FLOAT_EQ(store().get_float("music_value"), 1.0f);
        EXPECT_FLOAT_EQ(store().get_float("sound_value"), 1.0f);
        EXPECT_FLOAT_EQ(store().get_float("sen_value"), 0.5f);
        EXPECT_FLOAT_EQ(store().get_float("fake_loading_time_factor"), 6.0f);
        EXPECT_TRUE(store().has_key("which_country"));
        EXPECT_EQ(store().get_string("which_country"), "");  // the lookup has not answered
    };
    check_defaults();
    // The value is 1 while the dialog waits for an answer and becomes 2 once consent is given.
    EXPECT_EQ(store().get_int("consent_taken_or_not"), 1);
    EXPECT_FALSE(main_menu_controller::ignore_country);
    EXPECT_EQ(r.log().count(eng::LogLevel::warning) + r.log().count(eng::LogLevel::error), 0);

    // Calls the handler directly to reach the menu; the press on the real button has its own test
    // below.
    controller().yes_consent(0);
    ASSERT_TRUE(seconds_until_scene("main_menu"));
    r.step(10);
    check_defaults();
    EXPECT_EQ(store().get_int("consent_taken_or_not"), 2);
}

TEST_F(Startup, StoredValuesAreNeverOverwrittenByDefaults) {
    store().set_int("total_coins", 4321);
    store().set_float("sen_value", 0.8f);
    store().set_string("which_country", "Germany");
    store().set_int("tut", 8);
    ASSERT_TRUE(r.load("startup"));
    r.step();
    EXPECT_EQ(store().get_int("total_coins"), 4321);
    EXPECT_FLOAT_EQ(store().get_float("sen_value"), 0.8f);
    EXPECT_EQ(store().get_string("which_country"), "Germany");
    EXPECT_EQ(store().get_int("tut"), 8);
    EXPECT_EQ(store().get_int("grenade_count"), 2);  // the missing ones are still written
}

TEST_F(Startup, ConsentAlreadyGivenNeverShowsTheDialogAndStartsTheBarAtOnce) {
    store().set_int("consent_taken_or_not", 2);
    ASSERT_TRUE(r.load("startup"));
    // Both references are taken before the first frame, while the controller and its objects
    // certainly exist. The dialog may be destroyed later, which is why the loop asks whether the
    // reference is still alive before using it.
    eng::ObjectRef dialog = controller().dialog;
    eng::ObjectRef panel = controller().loading_panel;
    r.step();
    EXPECT_FALSE(draws_text("Accept"));
    EXPECT_TRUE(draws_text("Loading..."));
    EXPECT_TRUE(panel->active_self());
    bool dialog_seen = false;
    ASSERT_TRUE(r.step_until(
        [&] {
            // Collected with |= over all frames, so a dialog that flashes up for a single frame is
            // noticed too.
            dialog_seen |= dialog && dialog->active_in_hierarchy();
            return world().active_scene() == "main_menu";
        },
        1200));
    EXPECT_FALSE(dialog_seen);
    EXPECT_EQ(store().get_int("consent_taken_or_not"), 2);
}

TEST_F(Startup, FirstRunWaitsForTheAcceptButtonPressedOnScreen) {
    ASSERT_TRUE(r.load("startup"));
    r.step(120);  // two seconds: nothing moves on without the player
    EXPECT_TRUE(draws_text("Accept"));
    EXPECT_FALSE(draws_text("Loading..."));
    EXPECT_EQ(world().active_scene(), "startup");
    EXPECT_EQ(store().get_int("consent_taken_or_not"), 1);

    eng::GameObject* button = world().find("Canvas/ConsentDialog/AcceptButton");
    ASSERT_NE(button, nullptr);
    eng::InputScript finger(r);
    // The tap goes to the button's centre on screen and travels through the input system, so it
    // also proves that the button can be hit and is wired to the consent handler.
    finger.tap(button->get_component<eng::RectTransform>()->screen_rect().center());
    EXPECT_EQ(store().get_int("consent_taken_or_not"), 2);
    EXPECT_FALSE(controller().dialog->active_self());
    EXPECT_TRUE(controller().loading_panel->active_self());
    EXPECT_TRUE(draws_text("Loading..."));
    auto seconds = seconds_until_scene("main_menu");
    ASSERT_TRUE(seconds);
    // Six seconds is the default fake_loading_time_factor written on the first run. The time
    // counts from the tap, since the bar does not move during the two seconds of waiting; the
    // tolerance of 0.1 s is six frames.
    EXPECT_NEAR(*seconds, 6.0, 0.1);
}

// ---------------------------------------------------------------- the loading bar

struct BarCase {
    std::optional<float> stored;  // "fake_loading_time_factor"; none: absent
    double seconds;
    bool warns;
    friend void PrintTo(const BarCase& c, std::ostream* os) {
        *os << "stored " << (c.stored ? std::to_string(*c.stored) : "none") << ", " << c.seconds << " s";
    }
};

// Startup is already a gtest Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class LoadingBar : public Startup, public ::testing::WithParamInterface<BarCase> {};

TEST_P(LoadingBar, FillsOverTheStoredTimeThenTheMainMenuTakesOver) {
    const BarCase& c = GetParam();
    store().set_int("consent_taken_or_not", 2);
    if (c.stored) store().set_float("fake_loading_time_factor", *c.stored);
    ASSERT_TRUE(r.load("startup"));
    r.step();  // start-up's first frame shows the bar, which runs from this frame on
    fake_loading* bar = world().find_object_of_type<fake_loading>();
    ASSERT_NE(bar, nullptr);
    eng::Image* fill = bar->buttonToLoad.get();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->fill_method, eng::Image::FillMethod::horizontal);
    // The shortest bar sets this limit: one frame of 1/60 s in a bar of 0.5 s is a fill of about
    // 0.033.
    EXPECT_LT(fill->fill_amount, 0.05f);

    r.step_seconds(c.seconds / 2);
    // The game clock serves as the bar's elapsed time because the bar runs from the first frame
    // on. For the 6 s bar, 3 s plus that first frame give a fill of about 0.503.
    EXPECT_NEAR(fill->fill_amount, eng::time() / c.seconds, 0.001);
    EXPECT_EQ(world().active_scene(), "startup");
    ASSERT_TRUE(seconds_until_scene("main_menu"));
    EXPECT_GT(eng::time(), c.seconds);
    // The 2.5 frames are about 0.042 s, so the menu must arrive after the full time but by the
    // second frame beyond it.
    EXPECT_LT(eng::time(), c.seconds + 2.5 / 60);  // the frame past the end, and the hand-over
    EXPECT_EQ(r.log().contains("is not a duration"), c.warns);
}

// The stored -1 is no duration: the bar falls back to 6 seconds and a warning is logged. An absent
// value gives the same 6 seconds silently.
INSTANTIATE_TEST_SUITE_P(Times, LoadingBar,
                         ::testing::Values(BarCase{std::nullopt, 6.0, false}, BarCase{2.0f, 2.0, false},
                                           BarCase{0.5f, 0.5, false}, BarCase{-1.0f, 6.0, true}));

TEST_F(Startup, NowStartCutsTheBarShort) {
    store().set_int("consent_taken_or_not", 2);
    ASSERT_TRUE(r.load("startup"));
    r.step(2);
    controller().now_start();
    // Five frames are far fewer than the 360 that the default bar would need, so reaching the menu
    // must come from now_start().
    auto seconds = seconds_until_scene("main_menu", 5);
    EXPECT_TRUE(seconds);
}

// ---------------------------------------------------------------- the ads-release date check

struct DateCase {
    eng::Date today;
    const char* country;
    std::optional<int> stored_release;  // "dev_rel" before the start
    bool released;
    int stored_after;
    friend void PrintTo(const DateCase& c, std::ostream* os) {
        *os << eng::format_date(c.today) << " in \"" << c.country << "\"";
    }
};

class DateCheck : public Startup, public ::testing::WithParamInterface<DateCase> {};

TEST_P(DateCheck, ReleasesAdvertisingOnlyFromTheReleaseDateOutsideTheExcludedCountry) {
    const DateCase& c = GetParam();
    // Date, country and stored flag must be in place before the load, because the check has run by
    // the end of the first frame.
    eng::platform().set_utc_date(c.today);
    store().set_string("which_country", c.country);
    if (c.stored_release) store().set_int("dev_rel", *c.stored_release);
    ASSERT_TRUE(r.load("startup"));
    r.step();
    EXPECT_EQ(read_date::dev_release, c.released);
    EXPECT_EQ(read_date_starter::dev_release, c.released);
    // The key is written even when the answer is no, with the value 0.
    EXPECT_TRUE(store().has_key("dev_rel"));
    EXPECT_EQ(store().get_int("dev_rel"), c.stored_after);
}

// The dates catch comparisons that look at one part alone. 31 December 2015 has a later month and
// day but an earlier year, 30 April 2016 a later day in an earlier month, and 1 June an earlier
// day in a later month. A stored 1 wins over both date and country, while a stored 0 does not
// prevent a later release.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateCheck,
    ::testing::Values(DateCase{{2016, 1, 1}, "", std::nullopt, false, 0},
                      DateCase{{2015, 12, 31}, "", std::nullopt, false, 0},
                      DateCase{{2016, 4, 30}, "", std::nullopt, false, 0},
                      DateCase{{2016, 5, 27}, "", std::nullopt, false, 0},
                      DateCase{{2016, 5, 28}, "", std::nullopt, true, 1},   // the day itself; empty country
                      DateCase{{2016, 6, 1}, "Germany", std::nullopt, true, 1},
                      DateCase{{2017, 1, 10}, "Pakistan", std::nullopt, false, 0},
                      DateCase{{2016, 1, 1}, "Pakistan", 1, true, 1},       // released for good
                      DateCase{{2030, 1, 1}, "Germany", 0, true, 1}));

// ---------------------------------------------------------------- development builds

struct TestModeCase {
    nlohmann::json fields;
    int coins;
    bool released;
    friend void PrintTo(const TestModeCase& c, std::ostream* os) { *os << c.fields.dump(); }
};

class TestMode : public ::testing::TestWithParam<TestModeCase> {};

// The runner needs the patched folder when it is built, and the patch depends on the parameter, so
// this test sets up its own instead of using Startup. The runner is declared last and so is
// destroyed before the server and the folder it uses.
TEST_P(TestMode, CoinsCountryAndDateCheckOfADevelopmentBuild) {
    const TestModeCase& c = GetParam();
    PatchedAssets assets(c.fields);
    GeoServer server;
    ASSERT_TRUE(server.running());
    eng::Runner r(eng::RunnerOptions{.asset_dir = assets.dir()});
    eng::settings().set_environment({{"MARKSMAN_GEO_URL", server.url("/hold")}});
    eng::platform().set_development_build(true);
    eng::platform().set_utc_date(eng::Date{2015, 6, 1});  // before the release date
    r.store().set_string("which_country", "Pakistan");      // and the excluded country
    ASSERT_TRUE(r.load("startup"));
    r.step();
    EXPECT_EQ(r.store().get_int("total_coins"), c.coins);
    EXPECT_TRUE(main_menu_controller::ignore_country);
    auto* checker = r.world().find_object_of_type<read_date>();
    ASSERT_NE(checker, nullptr);
    // The date is 2015, so the expected year decides the outcome: with 2010 the release date has
    // passed, with 2016 it has not. The stored excluded country does not stop the release in the
    // first two cases.
    EXPECT_EQ(checker->expected_year, c.released ? 2010 : 2016);
    EXPECT_EQ(read_date::dev_release, c.released);
    EXPECT_EQ(read_date_starter::dev_release, c.released);
}

// Each switch turns off one part of test mode: the first leaves 20 coins instead of 999999, the
// second keeps the real release year. The country check is off in all three cases.
INSTANTIATE_TEST_SUITE_P(Switches, TestMode,
                         ::testing::Values(TestModeCase{nlohmann::json::object(), 999999, true},
                                           TestModeCase{{{"doNotIncreaseCoins", true}}, 20, true},
                                           TestModeCase{{{"doNotAlterDateChecker", true}}, 999999, false}));

// ---------------------------------------------------------------- long-lived objects

TEST_F(Startup, ServiceObjectsOutliveTheStartUpAndReenteringItDestroysOnlyTheCopies) {
    look_up_at(server.url("/geo"));
    store().set_int("consent_taken_or_not", 2);
    // A bar of 0.2 s lets the test pass through the start-up scene twice without long waits.
    store().set_float("fake_loading_time_factor", 0.2f);
    ASSERT_TRUE(r.load("startup"));
    ASSERT_TRUE(seconds_until_scene("main_menu"));
    ASSERT_TRUE(step_until([&] { return store().get_string("which_country") == "Germany"; }));

    const char* services[] = {"AdsObject", "DateChecker", "GeoLookup"};
    std::vector<eng::ObjectRef> kept;
    for (const char* name : services) {
        SCOPED_TRACE(name);
        eng::GameObject* o = world().find(name);
        ASSERT_NE(o, nullptr);
        // Scene 0 means that the object belongs to no loaded scene, so a scene change does not
        // take it away.
        EXPECT_EQ(o->scene(), 0);
        EXPECT_EQ(infinite_object::survivor(name), o);
        kept.push_back(o->ref());
    }
    EXPECT_NE(world().find_with_tag("ads_obj"), nullptr);
    // The holders from the start-up scene go with it; only the service objects are carried over.
    EXPECT_EQ(objects_named("Services"), 0);
    EXPECT_EQ(objects_named("Startup"), 0);

    read_date::dev_release = false;  // a second date check would set it again
    change_scene("startup");
    // One more frame gives the copies time to be destroyed before they are counted.
    r.step();
    for (std::size_t i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE(services[i]);
        // A count of one does not say which object is left, so the reference from the first visit
        // must be alive as well.
        EXPECT_EQ(objects_named(services[i]), 1);
        EXPECT_TRUE(kept[i]);
    }
    EXPECT_EQ(objects_named("Services"), 0);
    EXPECT_FALSE(read_date::dev_release);
    ASSERT_TRUE(seconds_until_scene("main_menu"));
    for (const auto& ref : kept) EXPECT_TRUE(ref);
    EXPECT_EQ(server.hits(), 1);  // a known country is not looked up again, and the copy sent nothing
}

// ---------------------------------------------------------------- the country lookup

struct LookupCase {
    const char* what;
    int status;
    std::string body;
    std::string stored;  // "which_country" afterwards, from ""
    const char* log;     // a fragment of the warning, or null for none
    friend void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.what; }
};

class CountryLookup : public Startup, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(CountryLookup, StoresTheNameOfAGoodReplyAndTheExcludedCountryOtherwise) {
    const LookupCase& c = GetParam();
    server.answer({{c.status, c.body}});
    look_up_at(server.url("/geo"));
    ASSERT_TRUE(r.load("startup"));
    // Both halves are needed. Before the request arrives nothing may be pending yet, and the hit
    // is counted before the reply has travelled back. Together they mean that the answer has been
    // received and dealt with.
    ASSERT_TRUE(step_until([&] { return server.hits() == 1 && !lookup()->request_pending(); })) << c.what;
    r.step();
    EXPECT_EQ(store().get_string("which_country"), c.stored) << c.what;
    if (c.log) {
        EXPECT_TRUE(r.log().contains(c.log)) << c.what;
    } else {
        EXPECT_EQ(r.log().count(eng::LogLevel::warning), 0) << c.what;
    }
}

// The "HTTP 500" and "huge" bodies both name Germany, which shows that the status and the size are
// judged before the name. The blank name is 0 characters long after trimming. The short shape
// alone leaves "which_country" as it was, here empty.
INSTANTIATE_TEST_SUITE_P(
    Replies, CountryLookup,
    ::testing::Values(
        LookupCase{"Pakistan", 200, geo_reply("PK", "Pakistan"), "Pakistan", nullptr},
        LookupCase{"Germany", 200, geo_reply("DE", "Germany"), "Germany", nullptr},
        LookupCase{"escaped accent", 200, geo_reply("CI", "C\\u00f4te d'Ivoire"), "C\xc3\xb4te d'Ivoire", nullptr},
        LookupCase{"HTTP 500", 500, geo_reply("DE", "Germany"), "Pakistan", "country lookup failed (HTTP 500)"},
        LookupCase{"huge", 200, geo_reply("DE", "Germany") + std::string(5000, ' '), "Pakistan", "bytes is over"},
        LookupCase{"markup", 200, geo_reply("DE", "<script>alert(1)</script>"), "Pakistan", "no country name has"},
        LookupCase{"too long", 200, geo_reply("DE", std::string(65, 'a')), "Pakistan", "65 characters long"},
        LookupCase{"blank name", 200, geo_reply("DE", "   "), "Pakistan", "0 characters long"},
        LookupCase{"short shape", 200, R"({"status":"fail"})", "", "the stored country stays"}),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores in a test name, so "HTTP 500" becomes
        // HTTP_500. The cast is there because isalnum is undefined for negative char values.
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Nothing listens on the port, so this covers a failure without any HTTP status. It must end like
// a bad status, with the excluded country stored.
TEST_F(Startup, NoConnectionCountsAsTheExcludedCountry) {
    int port = closed_port();
    ASSERT_GT(port, 0);
    look_up_at("http://127.0.0.1:" + std::to_string(port) + "/geo");
    ASSERT_TRUE(r.load("startup"));
    ASSERT_TRUE(step_until([&] { return store().get_string("which_country") == "Pakistan"; }));
    EXPECT_TRUE(r.log().contains("country lookup failed"));
}

struct RetryCase {
    const char* what;
    bool closed_port_first;  // else the server answers 500 first
    friend void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.what; }
};

class LookupRetry : public Startup, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(LookupRetry, AFailedLookupIsRetriedAfterEachSceneLoadUntilItSucceeds) {
    const RetryCase& c = GetParam();
    if (c.closed_port_first) {
        look_up_at("http://127.0.0.1:" + std::to_string(closed_port()) + "/geo");
        server.answer({{200, geo_reply("DE", "Germany")}});
    } else {
        look_up_at(server.url("/geo"));
        // The first request fails and the second succeeds, so the same address serves both the
        // failure and the retry.
        server.answer({{500, "busy"}, {200, geo_reply("DE", "Germany")}});
    }
    ASSERT_TRUE(r.load("startup"));
    ASSERT_TRUE(step_until([&] { return store().get_string("which_country") == "Pakistan"; })) << c.what;
    // Nothing has reached the server in the closed-port case and one request in the other, so the
    // count is compared with itself, not with a fixed number.
    int hits = server.hits();
    r.step(30);
    EXPECT_EQ(server.hits(), hits);  // no retry without a scene load

    // Needed in the closed-port case, where the address so far leads nowhere; in the other it
    // stays the same.
    look_up_at(server.url("/geo"));
    change_scene("main_menu");
    ASSERT_TRUE(step_until([&] { return store().get_string("which_country") == "Germany"; })) << c.what;
    hits = server.hits();
    // Loading the same scene again is a scene load like any other, so a lookup still waiting for
    // success would send a request here.
    change_scene("main_menu");
    r.step(30);
    EXPECT_EQ(server.hits(), hits);  // a successful lookup stays
}

INSTANTIATE_TEST_SUITE_P(Failures, LookupRetry,
                         ::testing::Values(RetryCase{"closed port", true}, RetryCase{"HTTP 500", false}),
                         [](const auto& info) { return info.param.closed_port_first ? "ClosedPort" : "Http500"; });

}  // namespace
