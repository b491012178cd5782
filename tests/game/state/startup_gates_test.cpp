// The small rules the start-up leaves behind: infinite_object keeping one
// survivor per long-lived object, the can_enable gate on advertising-related
// objects, and the reading of the country service's reply.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "engine/describe.h"
#include "engine/platform/platform.h"
#include "engine/platform/store.h"
#include "engine/runner.h"
#include "engine/scene_loader.h"
#include "game/ads/ads_calling.h"
#include "game/menus/main_menu_controller.h"
#include "game/state/can_enable.h"
#include "game/state/geo_data.h"
#include "game/state/infinite_object.h"
#include "game/state/read_date.h"

namespace {

// Counts the starts of the object it sits on, to see whether a copy ever ran.
class StartCounter : public eng::Component {
public:
    // The prefab in spawn() gives this component a type and no fields, so there is nothing to
    // describe.
    static void describe(eng::Describe<StartCounter>&) {}
    void start() override { ++starts; }
    // Static so that the count outlives the objects, since a destroyed copy can no longer be
    // asked. The tests share it, which is why LongLived::SetUp sets it back to zero.
    static int starts;
};
int StartCounter::starts = 0;
MM_COMPONENT(StartCounter)

// ---------------------------------------------------------------- infinite_object

namespace fs = std::filesystem;

// An asset folder with the game's config and one empty scene, "room", to change scenes with.
class RoomAssets {
public:
    // The process id in the folder name keeps test programs running side by side apart. A folder
    // left by an earlier process with the same id is removed first, because creating the config
    // link would throw if it were still there.
    RoomAssets() {
        dir_ = fs::temp_directory_path() / ("mm_room_assets_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "scenes");
        // A link instead of a copy: remove_all deletes a symbolic link without following it, so
        // the cleanup leaves the real config folder alone.
        fs::create_directory_symlink(eng::World::default_asset_dir() / "config", dir_ / "config");
        std::ofstream(dir_ / "scenes" / "room.json") << R"({"name": "room", "objects": [{"name": "Floor"}]})";
    }
    // The error_code overload reports a failure without throwing; an exception leaving a
    // destructor would end the whole test program.
    ~RoomAssets() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
};

// Member order matters: assets is built before r, which is given its folder, and is destroyed
// after it.
struct LongLived : ::testing::Test {
    RoomAssets assets;
    eng::Runner r{eng::RunnerOptions{.asset_dir = assets.dir()}};
    eng::World& w = r.world();

    void SetUp() override {
        ASSERT_TRUE(r.load("room"));
        StartCounter::starts = 0;
    }
    // The name goes into the JSON text as it is, so it must not hold quotes or backslashes.
    // Without a parent the object is top-level, which infinite_object needs in order to keep it.
    eng::GameObject* spawn(const std::string& name, eng::GameObject* parent = nullptr) {
        std::string json = R"({"name": ")" + name +
                           R"(", "components": [{"type": "infinite_object"}, {"type": "StartCounter"}]})";
        eng::PrefabRef p = eng::parse_prefab(w, json, "test", "long_lived_" + name);
        return w.instantiate(p, parent);
    }
    void change_scene() {
        w.load_scene("room");
        r.step();
    }
};

// Neither object belongs to "room", so outliving two scene changes shows that both were kept. Two
// starts means one for each object: being carried over does not start a component again.
TEST_F(LongLived, EveryLongLivedObjectKeepsItsOwnSurvivor) {
    eng::ObjectRef ads = spawn("AdsObject")->ref();
    eng::ObjectRef geo = spawn("GeoLookup")->ref();
    r.step();
    change_scene();
    change_scene();
    EXPECT_TRUE(ads);
    EXPECT_TRUE(geo);  // one flag for all would have sent the second one away
    EXPECT_EQ(infinite_object::survivor("AdsObject"), ads.get());
    EXPECT_EQ(infinite_object::survivor("GeoLookup"), geo.get());
    EXPECT_TRUE(infinite_object::objCreated);
    EXPECT_EQ(StartCounter::starts, 2);
}

// Switching off and destroying happen at two moments: right after spawn() the copy is still alive
// but inactive, and one step later it is gone. Being inactive in between keeps its other
// components from starting.
TEST_F(LongLived, ACopyOfAKeptObjectSwitchesOffAtOnceAndIsDestroyed) {
    eng::ObjectRef kept = spawn("GeoLookup")->ref();
    r.step();
    eng::ObjectRef copy = spawn("GeoLookup")->ref();
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->active_self());
    r.step();
    EXPECT_FALSE(copy);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(kept->active_self());
    EXPECT_EQ(StartCounter::starts, 1);  // nothing on the copy ever started
}

// A name's entry must not block newcomers once its object is dead. The step after destroy lets the
// destruction finish before the second AdsObject appears; if the old entry still counted, the
// second would be sent away as a copy.
TEST_F(LongLived, OnceTheSurvivorIsGoneTheNextObjectOfThatNameIsKept) {
    eng::GameObject* first = spawn("AdsObject");
    r.step();
    eng::destroy(*first);
    r.step();
    eng::ObjectRef second = spawn("AdsObject")->ref();
    r.step();
    change_scene();
    EXPECT_TRUE(second);
    EXPECT_EQ(infinite_object::survivor("AdsObject"), second.get());
}

TEST_F(LongLived, AChildObjectIsNotKeptAndSaysSo) {
    eng::GameObject& holder = w.create_object("Holder");
    eng::ObjectRef child = spawn("AdsObject", &holder)->ref();
    EXPECT_TRUE(r.log().contains("only works for top-level objects: AdsObject"));
    EXPECT_EQ(infinite_object::survivor("AdsObject"), nullptr);
    change_scene();
    EXPECT_FALSE(child);
}

// ---------------------------------------------------------------- can_enable

struct GateCase {
    // The defaults describe an object that stays active on desktop, so a case names only what
    // differs from that.
    const char* what;
    bool android = false;
    bool released = false;          // read_date.dev_release
    bool without_date = false;      // can_show_without_date
    bool remove_button = false;     // is_remove_button
    bool removed_static = false;    // ads_calling.ads_removed
    // An int and not a bool because the value matters: a stored 1 switches the object off, while a
    // stored 2 leaves it on.
    int removed_stored = 0;         // stored "ads_removed"
    const char* country = "";
    bool ignore_country = false;
    bool stays_active = true;
    bool logs_country = false;
    friend void PrintTo(const GateCase& c, std::ostream* os) { *os << c.what; }
};

class Gate : public ::testing::TestWithParam<GateCase> {
protected:
    eng::Runner r;

    // The platform, the statics and the store are all set before the object is instantiated, so
    // the gate finds the case's values however early it looks. The statics are assigned even when
    // false, so nothing carries over from another case.
    eng::GameObject* spawn_gate(const GateCase& c) {
        eng::platform().set_runtime_platform(c.android ? eng::RuntimePlatform::android : eng::RuntimePlatform::desktop);
        read_date::dev_release = c.released;
        ads_calling::ads_removed = c.removed_static;
        main_menu_controller::ignore_country = c.ignore_country;
        // With 0 the key stays absent, as on a fresh install.
        if (c.removed_stored) r.store().set_int("ads_removed", c.removed_stored);
        r.store().set_string("which_country", c.country);
        nlohmann::json fields = {{"can_show_without_date", c.without_date}, {"is_remove_button", c.remove_button}};
        // The additional braces round the component make "components" an array holding one object;
        // without them the two pairs would themselves become the object.
        nlohmann::json object = {{"name", "MoreGames"},
                                 {"components", {{{"type", "can_enable"}, {"fields", fields}}}}};
        return r.world().instantiate(eng::parse_prefab(r.world(), object.dump(), "test", "gate"));
    }
};

TEST_P(Gate, DecidesOnTheFirstFrame) {
    const GateCase& c = GetParam();
    eng::ObjectRef gate = spawn_gate(c)->ref();
    ASSERT_TRUE(gate);
    r.step();
    EXPECT_EQ(gate->active_self(), c.stays_active);
    EXPECT_EQ(r.log().count_containing("getting turned off in country check MoreGames"), c.logs_country ? 1 : 0);
}

// The cases also fix the precedence. The release date matters on Android alone, and
// can_show_without_date or is_remove_button waives it. A remove button also passes the country
// check, but removed advertising switches even that button off. The log line belongs to the
// country check and to no other refusal.
INSTANTIATE_TEST_SUITE_P(
    Rules, Gate,
    ::testing::Values(
        GateCase{.what = "desktop"},
        GateCase{.what = "android_before_release", .android = true, .stays_active = false},
        GateCase{.what = "android_released", .android = true, .released = true},
        GateCase{.what = "android_without_date", .android = true, .without_date = true},
        GateCase{.what = "android_remove_button", .android = true, .remove_button = true},
        GateCase{.what = "removed_for_the_run", .removed_static = true, .stays_active = false},
        GateCase{.what = "removed_stored", .removed_stored = 1, .stays_active = false},
        GateCase{.what = "removed_even_for_remove_button", .remove_button = true, .removed_stored = 1,
                 .stays_active = false},
        GateCase{.what = "stored_other_value", .removed_stored = 2},
        GateCase{.what = "excluded_country", .country = "Pakistan", .stays_active = false, .logs_country = true},
        GateCase{.what = "excluded_but_check_off", .country = "Pakistan", .ignore_country = true},
        GateCase{.what = "excluded_remove_button", .remove_button = true, .country = "Pakistan"},
        GateCase{.what = "other_country", .country = "Germany"}),
    [](const auto& info) { return std::string(info.param.what); });

// This test and the next use the parameterised fixture through TEST_F, so they have no parameter
// and must not call GetParam().
TEST_F(Gate, ChecksAgainWheneverEnabledWithoutLoggingAgain) {
    eng::ObjectRef gate = spawn_gate(GateCase{.country = "Germany"})->ref();
    r.step();
    ASSERT_TRUE(gate->active_self());
    r.store().set_string("which_country", "Pakistan");
    // Switching off first is needed because set_active(true) on an active object would not enable
    // it anew. The expectation follows without a step: the check runs during the enabling itself.
    gate->set_active(false);
    gate->set_active(true);
    EXPECT_FALSE(gate->active_self());
    EXPECT_FALSE(r.log().contains("getting turned off in country check"));

    r.store().set_string("which_country", "Germany");
    gate->set_active(true);
    EXPECT_TRUE(gate->active_self());
    r.store().set_int("ads_removed", 1);
    gate->set_active(false);
    gate->set_active(true);
    EXPECT_FALSE(gate->active_self());
}

TEST_F(Gate, DisableObjSwitchesOffOnlyWhenAdvertisingIsOff) {
    eng::ObjectRef gate = spawn_gate(GateCase{})->ref();
    r.step();
    gate->send_message("disable_obj");
    EXPECT_TRUE(gate->active_self());
    ads_calling::ads_removed = true;
    gate->send_message("disable_obj");
    EXPECT_FALSE(gate->active_self());
}

// ---------------------------------------------------------------- the country reply

struct ReplyCase {
    const char* what;
    std::string body;
    // The two failure kinds lead to different results in the start-up tests: an unusable reply
    // stores the excluded country, while one with too few pieces leaves the stored country as it
    // is.
    country::Reply::Kind kind;
    std::string name;
    friend void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.what; }
};

class CountryReply : public ::testing::TestWithParam<ReplyCase> {};

// In the plain body the pieces run {, country_code, DE, country, Germany, which makes the name the
// fifth. Leave out the name's value and the closing brace moves into fifth place, which is refused
// as a name.
TEST_P(CountryReply, TheFifthPieceIsTheNameWhenItLooksLikeOne) {
    const ReplyCase& c = GetParam();
    country::Reply r = country::read_reply(c.body);
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_EQ(r.name, c.name);
    if (c.kind != country::Reply::Kind::name) {
        EXPECT_FALSE(r.why.empty());
    }
}

using K = country::Reply::Kind;
// An unfinished body that the cap cases fill to an exact size: the x run is 4096 less this text
// less 2, and the closing quote and brace supply those 2, giving 4096 bytes. The other case comes
// to 4097.
const std::string kPadded = R"({"country_code":"DE","country":"Germany","pad":")";

// Limits are tested from both sides: 64 letters pass and 65 fail. The bytes c1 81 are an overlong
// form of the letter A, and c3 followed by m lacks its continuation byte. The d0 pairs are valid
// UTF-8 but in a script that is not accepted. In the "utf8" case \x61 stands for a plain a, which
// would otherwise be read as part of the hex escape before it.
INSTANTIATE_TEST_SUITE_P(
    Bodies, CountryReply,
    ::testing::Values(
        ReplyCase{"plain", R"({"country_code":"DE","country":"Germany"})", K::name, "Germany"},
        ReplyCase{"two_words", R"({"country_code":"GB","country":"United Kingdom"})", K::name, "United Kingdom"},
        ReplyCase{"more_members", R"({"country_code":"FR","country":"France","city":"Lyon"})", K::name, "France"},
        ReplyCase{"punctuation", R"j({"country_code":"US","country":"St. Kitts-Nevis (West Indies)"})j", K::name,
                  "St. Kitts-Nevis (West Indies)"},
        ReplyCase{"utf8", "{\"country_code\":\"CW\",\"country\":\"Cura\xc3\xa7\x61o\"}", K::name, "Cura\xc3\xa7\x61o"},
        ReplyCase{"escape", R"({"country_code":"AX","country":"\u00c5land Islands"})", K::name,
                  "\xc3\x85land Islands"},
        ReplyCase{"at_the_cap", kPadded + std::string(4096 - kPadded.size() - 2, 'x') + "\"}", K::name, "Germany"},
        ReplyCase{"over_the_cap", kPadded + std::string(4097 - kPadded.size() - 2, 'x') + "\"}", K::unusable, ""},
        ReplyCase{"four_pieces", R"({"country_code":"DE"})", K::too_few_pieces, ""},
        ReplyCase{"fifth_is_a_brace", R"({"country_code":"DE","country"})", K::unusable, ""},
        ReplyCase{"empty", "", K::too_few_pieces, ""},
        ReplyCase{"digits", R"({"country_code":"DE","country":"Germany2"})", K::unusable, ""},
        ReplyCase{"control", "{\"country_code\":\"DE\",\"country\":\"Ger\tmany\"}", K::unusable, ""},
        ReplyCase{"bad_utf8", "{\"country_code\":\"DE\",\"country\":\"Ger\xc3many\"}", K::unusable, ""},
        ReplyCase{"overlong_utf8", "{\"country_code\":\"DE\",\"country\":\"\xc1\x81\"}", K::unusable, ""},
        ReplyCase{"other_script", "{\"country_code\":\"RU\",\"country\":\"\xd0\xa0\xd0\xbe\"}", K::unusable, ""},
        ReplyCase{"escaped_quote", R"({"country_code":"DE","country":"Ger\"many"})", K::unusable, ""},
        ReplyCase{"too_long", R"({"country_code":"DE","country":")" + std::string(65, 'a') + "\"}", K::unusable, ""},
        ReplyCase{"longest", R"({"country_code":"DE","country":")" + std::string(64, 'a') + "\"}", K::name,
                  std::string(64, 'a')},
        ReplyCase{"trimmed", "{\"country_code\":\"DE\",\"country\":\"  Germany \n\"}", K::name, "Germany"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
