// Settings: game.json, then the user's file, then the environment; bad files are ignored with one
// error naming them, wrongly typed values read as the default with one warning.
#include "engine/platform/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/log.h"
#include "engine/runner.h"

namespace fs = std::filesystem;
using eng::LogCapture;
using eng::LogLevel;
using eng::Settings;

namespace {

// The baseline layer, which SetUp writes as config/game.json for each fixture test. It mixes
// strings, integers, a bool and a nested object, so a test can override one key in a higher layer
// and check that its neighbours still come from here. Several expectations repeat these literals,
// so a changed value must be changed there too.
constexpr const char* kGameJson = R"({
  "geo_url": "https://geo.example/json",
  "web_timeout_s": 20,
  "web_connect_timeout_s": 10,
  "web_max_body_bytes": 262144,
  "sound": true,
  "ads": {"banner_id": "banner-from-game", "interstitial_id": "inter-from-game"}
})";

// An asset folder and a data folder under a fresh temporary folder, removed afterwards.
class SettingsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the XXXXXX in place with a unique suffix, so it needs the writable
        // buffer of a std::string rather than a literal.
        std::string name = (fs::temp_directory_path() / "mm_settings_XXXXXX").string();
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        root_ = name;
        fs::create_directories(assets() / "config");
        fs::create_directories(data());
        write(assets() / "config" / "game.json", kGameJson);
    }
    void TearDown() override {
        // The error_code overload does not throw on a filesystem error, so a failed cleanup cannot
        // turn a passing test into a failing one.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path assets() const { return root_ / "assets"; }
    fs::path data() const { return root_ / "data"; }
    // SetUp does not create this file; a test that does not write it runs with the game's layer
    // alone.
    fs::path user_file() const { return data() / "settings.json"; }
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a following load() reads it. Existing content is replaced.
    static void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    // Loads a new Settings from the fixture's two folders. Where a test creates its LogCapture
    // decides what it counts: before this call it sees messages of loading and reading, after it
    // those of reading alone.
    Settings load(const Settings::Environment& env = {}) {
        Settings s;
        s.load(assets(), data(), env);
        return s;
    }

    fs::path root_;
};

}  // namespace

TEST_F(SettingsFiles, UserFileOverridesGameFileAndMergesNestedObjects) {
    // The user's "ads" object names one member. Merging goes into the object instead of replacing
    // it, which is why interstitial_id still has the game's value below.
    write(user_file(), R"({"geo_url": "https://user.example/", "ads": {"banner_id": "banner-from-user"}})");
    LogCapture log;
    Settings s = load();
    EXPECT_EQ(s.get_string("geo_url"), "https://user.example/");
    EXPECT_EQ(s.get_string("ads.banner_id"), "banner-from-user");
    EXPECT_EQ(s.get_string("ads.interstitial_id"), "inter-from-game");
    EXPECT_EQ(s.get_int("web_timeout_s"), 20);
    EXPECT_EQ(log.entries().size(), 0u);
}

TEST_F(SettingsFiles, EnvironmentOverridesBothFiles) {
    write(user_file(), R"({"geo_url": "https://user.example/", "web_timeout_s": 30})");
    // The timeout shows all three layers: 20 in game.json, 30 in the user's file and "5" here, so
    // 5 wins and is converted from text. OTHER_GEO_URL lacks the MARKSMAN_ prefix and must not
    // reach geo_url.
    Settings s = load({{"MARKSMAN_GEO_URL", "http://127.0.0.1:1234/geo"},
                       {"MARKSMAN_ADS_BANNER_ID", "banner-from-env"},
                       {"MARKSMAN_WEB_TIMEOUT_S", "5"},
                       {"MARKSMAN_NEW_SWITCH", "on"},
                       {"OTHER_GEO_URL", "ignored"}});
    EXPECT_EQ(s.get_string("geo_url"), "http://127.0.0.1:1234/geo");
    EXPECT_EQ(s.get_string("ads.banner_id"), "banner-from-env");
    EXPECT_EQ(s.get_int("web_timeout_s"), 5);
    EXPECT_TRUE(s.get_bool("new_switch"));  // a key no file knows
    EXPECT_TRUE(s.has("new_switch"));
}

TEST(SettingsNames, EnvironmentNameUpperCasesAndTurnsDotsIntoUnderscores) {
    EXPECT_EQ(Settings::environment_name("geo_url"), "MARKSMAN_GEO_URL");
    EXPECT_EQ(Settings::environment_name("ads.banner_id"), "MARKSMAN_ADS_BANNER_ID");
}

TEST(SettingsEnvironment, ProcessEnvironmentKeepsOnlyOurVariables) {
    // The probe is unset as soon as the snapshot is taken, so later tests in this process do not
    // see it; the loop works on the snapshot.
    ASSERT_EQ(setenv("MARKSMAN_SETTINGS_TEST_PROBE", "probe value", 1), 0);
    auto env = Settings::process_environment();
    unsetenv("MARKSMAN_SETTINGS_TEST_PROBE");
    bool found = false;
    for (const auto& [name, value] : env) {
        // rfind with position 0 can match at the start alone, which makes this a "starts with"
        // test.
        EXPECT_EQ(name.rfind("MARKSMAN_", 0), 0u) << name;
        if (name == "MARKSMAN_SETTINGS_TEST_PROBE") found = value == "probe value";
    }
    EXPECT_TRUE(found);
}

// Environment text is converted to the asked type; text that does not fit gives the default.
struct EnvCase {
    const char* text;
    const char* type;  // "int", "float", "bool"
    // The expected results here, such as -7.5 and 0.25, are exact in both float and double, so one
    // double column serves all three getters.
    double expected;   // bools as 0/1
    bool warns;
};

class EnvironmentText : public ::testing::TestWithParam<EnvCase> {};

TEST_P(EnvironmentText, ConvertsOrFallsBackWithOneWarning) {
    const EnvCase& c = GetParam();
    Settings s;
    // No file is loaded, so the variable is the sole source for the key "value".
    s.set_environment({{"MARKSMAN_VALUE", c.text}});
    LogCapture log;
    double got = 0;
    // The second read must not warn again: the count below stays at one.
    for (int i = 0; i < 2; ++i) {
        // The defaults passed here are the values the table expects for unfit text: -7, -7.5 and
        // true. That is why "maybe" expects 1.
        if (std::string(c.type) == "int") got = s.get_int("value", -7);
        if (std::string(c.type) == "float") got = s.get_float("value", -7.5f);
        if (std::string(c.type) == "bool") got = s.get_bool("value", true) ? 1 : 0;
    }
    EXPECT_DOUBLE_EQ(got, c.expected);
    EXPECT_EQ(log.count(LogLevel::warning), c.warns ? 1 : 0);
    if (c.warns) {
        EXPECT_TRUE(log.contains("MARKSMAN_VALUE"));
    }
}

// Text must fit as a whole: "4.5" is not cut to 4, "12abc" not read as 12, and the leading space
// in " 1" is refused. 99999999999 is beyond int and 1e60 beyond float, whose largest value is
// about 3.4e38. "OFF" shows that upper case is accepted for bools.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnvironmentText,
    ::testing::Values(EnvCase{"42", "int", 42, false}, EnvCase{"-3", "int", -3, false},
                      EnvCase{"4.5", "int", -7, true}, EnvCase{"12abc", "int", -7, true},
                      EnvCase{"", "int", -7, true}, EnvCase{"99999999999", "int", -7, true},
                      EnvCase{"0.25", "float", 0.25, false}, EnvCase{"3", "float", 3, false},
                      EnvCase{"fast", "float", -7.5, true}, EnvCase{"nan", "float", -7.5, true},
                      EnvCase{"1e60", "float", -7.5, true}, EnvCase{" 1", "float", -7.5, true},
                      EnvCase{"false", "bool", 0, false}, EnvCase{"OFF", "bool", 0, false},
                      EnvCase{"1", "bool", 1, false}, EnvCase{"maybe", "bool", 1, true}));

TEST_F(SettingsFiles, WrongTypeWarnsOnceNamingKeyAndFileAndReturnsDefault) {
    // 1e300 is a valid JSON number but too large for a float, so it counts as unfit just like text
    // under a number key. The 1 under "sound" is not taken as true.
    write(user_file(), R"({"web_timeout_s": "soon", "sound": 1, "geo_url": 5, "ads": "none", "ratio": 1e300})");
    Settings s = load();
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.get_int("web_timeout_s", 20), 20);
        EXPECT_FALSE(s.get_bool("sound", false));
        EXPECT_EQ(s.get_string("geo_url", "fallback"), "fallback");
        EXPECT_EQ(s.get_string("ads.banner_id", "none-set"), "none-set");  // "ads" is no object now
        EXPECT_FLOAT_EQ(s.get_float("ratio", 2.0f), 2.0f);
    }
    // Fifteen reads give four warnings, one each for web_timeout_s, sound, geo_url and ratio.
    // ads.banner_id adds none: with "ads" now a string, the path leads nowhere and the key counts
    // as missing.
    EXPECT_EQ(log.count(LogLevel::warning), 4);
    EXPECT_EQ(log.count_containing("\"web_timeout_s\""), 1);
    EXPECT_TRUE(log.contains(user_file().string()));
}

TEST_F(SettingsFiles, NumbersConvertOnlyWhenTheyFit) {
    write(user_file(), R"({"whole_float": 10.0, "half": 10.5, "big": 3000000000, "negative": -12, "count": 7})");
    Settings s = load();
    LogCapture log;
    // 10.0 has no fraction and reads as 10; 10.5 is not rounded, and 3000000000 exceeds the int
    // maximum of 2147483647.
    EXPECT_EQ(s.get_int("whole_float", -1), 10);
    EXPECT_EQ(s.get_int("half", -1), -1);
    EXPECT_EQ(s.get_int("big", -1), -1);
    EXPECT_EQ(s.get_int("negative", -1), -12);
    EXPECT_FLOAT_EQ(s.get_float("count", -1.0f), 7.0f);
    // The int read of the same key failed above; a float read still gets its value.
    EXPECT_FLOAT_EQ(s.get_float("half", -1.0f), 10.5f);
    EXPECT_EQ(log.count(LogLevel::warning), 2);
}

TEST_F(SettingsFiles, MissingKeysAndOddKeysGiveDefaultsSilently) {
    Settings s = load();
    LogCapture log;
    EXPECT_FALSE(s.has("nothing"));
    EXPECT_EQ(s.get_int("nothing", 3), 3);
    // Empty path parts and paths that go on below a string count as missing keys, not as wrong
    // types, so they log nothing.
    for (const char* key : {"", ".", "ads.", ".ads", "ads..banner_id", "geo_url.deeper", "ads.banner_id.x"}) {
        EXPECT_FALSE(s.has(key)) << key;
        EXPECT_EQ(s.get_string(key, "d"), "d") << key;
    }
    EXPECT_EQ(log.entries().size(), 0u);
}

// A broken user file is ignored as a whole: one error naming it, the game's values stand.
class BadUserFile : public SettingsFiles, public ::testing::WithParamInterface<const char*> {};

// SettingsFiles already derives from ::testing::Test, so the class adds WithParamInterface;
// TestWithParam would bring in a second Test base.
TEST_P(BadUserFile, IsIgnoredWithOneErrorNamingIt) {
    write(user_file(), GetParam());
    LogCapture log;
    Settings s = load();
    EXPECT_EQ(log.count(LogLevel::error), 1);
    EXPECT_TRUE(log.contains(user_file().string()));
    EXPECT_EQ(s.get_string("geo_url"), "https://geo.example/json");
    EXPECT_EQ(s.get_string("ads.banner_id"), "banner-from-game");
}

// The cases cover empty text, cut-off objects, valid JSON whose root is no object, text after a
// complete object, and bytes that are not UTF-8. In the last one the first object is complete, so
// a parser that stopped there would let the dup address through.
INSTANTIATE_TEST_SUITE_P(Cases, BadUserFile,
                         ::testing::Values("", "{", "{\"geo_url\": \"https://half.example/\",", "[1, 2]", "\"text\"",
                                           "null", "{\"a\": 1} trailing", "\xff\xfe{}",
                                           "{\"geo_url\": \"https://dup.example/\"}{}"));

TEST_F(SettingsFiles, OversizedUserFileIsIgnored) {
    // The padding alone fills the limit; the key, quotes and braces add 11 bytes. The text is
    // otherwise valid JSON, so size is the one reason to refuse it.
    write(user_file(), "{\"pad\": \"" + std::string(Settings::kMaxFileBytes, 'x') + "\"}");
    LogCapture log;
    Settings s = load();
    EXPECT_EQ(log.count(LogLevel::error), 1);
    EXPECT_TRUE(log.contains("too large"));
    EXPECT_FALSE(s.has("pad"));
}

TEST_F(SettingsFiles, MissingUserFileIsFineButMissingGameFileIsAnError) {
    {
        LogCapture log;
        Settings s = load();
        EXPECT_EQ(log.entries().size(), 0u);
        EXPECT_EQ(s.get_int("web_connect_timeout_s"), 10);
    }
    // The game's file is required, unlike the user's. The first capture ended with its block, so
    // the next one counts just this load.
    fs::remove(assets() / "config" / "game.json");
    LogCapture log;
    Settings s = load();
    EXPECT_EQ(log.count(LogLevel::error), 1);
    EXPECT_TRUE(log.contains("game.json"));
    EXPECT_EQ(s.get_int("web_connect_timeout_s", 10), 10);
}

TEST_F(SettingsFiles, ReloadStartsOver) {
    write(user_file(), R"({"only_in_user": 1})");
    Settings s = load({{"MARKSMAN_FROM_ENV", "x"}});
    // Without this check the EXPECT_FALSE on the same key below would also pass if the first load
    // had never read the file.
    ASSERT_TRUE(s.has("only_in_user"));
    fs::remove(user_file());
    // Loading into the same object with the file gone and an empty environment must drop what both
    // layers had added.
    s.load(assets(), data(), {});
    EXPECT_FALSE(s.has("only_in_user"));
    EXPECT_FALSE(s.has("from_env"));
}

TEST_F(SettingsFiles, WorldSettingsComeFromItsAssetAndDataFolders) {
    write(user_file(), R"({"settings_test_switch": true})");
    // The switch exists just in the user's file and the banner id just in game.json, so the two
    // reads below prove that both folders are used.
    eng::Runner r(eng::RunnerOptions{.asset_dir = assets(), .data_dir = data()});
    EXPECT_TRUE(eng::settings().get_bool("settings_test_switch"));
    EXPECT_EQ(eng::settings().get_string("ads.banner_id"), "banner-from-game");
    EXPECT_EQ(&eng::settings(), r.world().system<Settings>());
}

// The shipped file: valid, with the service address and the web limits the engine reads.
TEST(ShippedSettings, GameJsonLoadsCleanAndHoldsTheServiceKeys) {
    LogCapture log;
    Settings s;
    ASSERT_TRUE(s.merge_file(eng::World::default_asset_dir() / "config" / "game.json", true));
    EXPECT_EQ(log.entries().size(), 0u);
    EXPECT_EQ(s.get_string("geo_url").rfind("https://", 0), 0u) << s.get_string("geo_url");
    EXPECT_GT(s.get_float("web_connect_timeout_s", -1.0f), 0.0f);
    // The whole-request limit may not be shorter than the connect limit. The -1 defaults make a
    // missing or mistyped key fail these checks; -1 against -1 would pass here, but the line above
    // rules that out.
    EXPECT_GE(s.get_float("web_timeout_s", -1.0f), s.get_float("web_connect_timeout_s", -1.0f));
    EXPECT_GT(s.get_int("web_max_body_bytes", -1), 0);
    // Checked a second time because a wrongly typed value warns when it is read, not when the file
    // is merged.
    EXPECT_EQ(log.entries().size(), 0u);
}
