// The table of stored keys: the names and types that players' stores hold (they
// must never change, or stored data stops loading), typed access that cannot mix
// types, first-use defaults that never overwrite, the per-weapon key names, and a
// scan that keeps every key's name in the table instead of spelled out in the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/platform/store.h"
#include "game/state/stored_keys.h"

namespace fs = std::filesystem;

namespace {

enum class Type { int_key, float_key, string_key };

Type type_of(const keys::AnyKey& k) { return static_cast<Type>(k.initial.index()); }

// What players' stores hold today: a key's name and type are its contract.
const std::map<std::string, Type>& stored_contract() {
    static const std::map<std::string, Type> contract{
        {"total_coins", Type::int_key},
        {"air_strike_count", Type::int_key},
        {"medic_pack_count", Type::int_key},
        {"grenade_count", Type::int_key},
        {"rocket_count", Type::int_key},
        {"shield_count", Type::int_key},
        {"saved_missiles", Type::int_key},
        {"levels_unlocked", Type::int_key},
        {"weapon_sel_1", Type::int_key},
        {"tut", Type::int_key},
        {"sen_value", Type::float_key},
        {"music_value", Type::float_key},
        {"sound_value", Type::float_key},
        {"language_selected", Type::int_key},
        {"rate_us_pressed", Type::int_key},
        {"share_us_propmt", Type::int_key},
        {"Playing_first_time", Type::int_key},
        {"consent_taken_or_not", Type::int_key},
        {"which_country", Type::string_key},
        {"dev_rel", Type::int_key},
        {"fake_loading_time_factor", Type::float_key},
        {"ads_removed", Type::int_key},
        {"stars_value1", Type::string_key},
        {"stars_value2", Type::string_key},
        {"stars_value3", Type::string_key},
        {"Sound", Type::string_key},
        {"armour_selected", Type::int_key},
        {"armour_equipped", Type::int_key},
        {"render_scale", Type::float_key},  // the 3D resolution on the settings page
        {"window_width", Type::int_key},  // the desktop window's size and full screen, kept between runs
        {"window_height", Type::int_key},
        {"window_fullscreen", Type::int_key},
        {"sen_scope_value", Type::float_key},  // the look speed through the scope
        // Accessibility.
        {"subtitles", Type::int_key},
        {"left_handed_hud", Type::int_key},
        {"colour_blind_safe", Type::int_key},
        {"hud_scale", Type::float_key},
        {"fire_toggle", Type::int_key},
    };
    return contract;
}

TEST(StoredKeys, TheTableHoldsEveryStoredNameOnceWithItsStoredType) {
    std::map<std::string, Type> table;
    for (const keys::AnyKey& k : keys::all()) {
        SCOPED_TRACE(std::string(k.name));
        EXPECT_TRUE(table.emplace(std::string(k.name), type_of(k)).second) << "listed twice";
    }
    EXPECT_EQ(table, stored_contract());
}

// Typed access: a key is read as its own type and set only with a value of that type.
template <class K, class V>
constexpr bool can_set = requires(eng::Store& s, const K& k, V v) { keys::set(s, k, v); };
static_assert(can_set<keys::IntKey, int> && can_set<keys::FloatKey, float> &&
              can_set<keys::StringKey, const char*> && can_set<keys::BuiltIntKey, int>);
static_assert(!can_set<keys::IntKey, float> && !can_set<keys::IntKey, bool> && !can_set<keys::FloatKey, int> &&
              !can_set<keys::FloatKey, double> && !can_set<keys::StringKey, int> &&
              !can_set<keys::BuiltIntKey, float>);
static_assert(std::is_same_v<decltype(keys::get(std::declval<const eng::Store&>(), keys::total_coins)), int>);
static_assert(std::is_same_v<decltype(keys::get(std::declval<const eng::Store&>(), keys::music_value)), float>);
static_assert(std::is_same_v<decltype(keys::get(std::declval<const eng::Store&>(), keys::which_country)), std::string>);

TEST(StoredKeys, AbsentKeysReadTheTypesZeroOrTheCallersFallback) {
    auto store = eng::Store::in_memory();
    EXPECT_EQ(keys::get(*store, keys::air_strike_count), 0);  // not its first-run 1: the start-up writes that
    EXPECT_EQ(keys::get(*store, keys::music_value), 0.0f);
    EXPECT_EQ(keys::get(*store, keys::which_country), "");
    EXPECT_EQ(keys::get(*store, keys::levels_unlocked, 1), 1);
    EXPECT_EQ(keys::get(*store, keys::music_value, 0.5f), 0.5f);
    EXPECT_FALSE(keys::has(*store, keys::air_strike_count));
}

TEST(StoredKeys, DefaultsAreWrittenOnlyWhenAbsent) {
    auto store = eng::Store::in_memory();
    keys::write_default(*store, keys::medic_pack_count);
    keys::write_default(*store, keys::fake_loading_time_factor);
    keys::write_default(*store, keys::total_coins, 999999);
    EXPECT_EQ(store->get_int("medic_pack_count"), 2);
    EXPECT_EQ(store->get_float("fake_loading_time_factor"), 6.0f);
    EXPECT_EQ(store->get_int("total_coins"), 999999);

    keys::set(*store, keys::medic_pack_count, 0);
    keys::write_default(*store, keys::medic_pack_count);
    keys::write_default(*store, keys::total_coins, 10);
    EXPECT_EQ(store->get_int("medic_pack_count"), 0);  // a used-up stock stays used up
    EXPECT_EQ(store->get_int("total_coins"), 999999);

    EXPECT_EQ(keys::get_or_write(*store, keys::weapon_sel), 1);
    EXPECT_EQ(store->get_int("weapon_sel_1"), 1);
    keys::set(*store, keys::weapon_sel, 4);
    EXPECT_EQ(keys::get_or_write(*store, keys::weapon_sel), 4);
    EXPECT_EQ(keys::get_or_write(*store, keys::sound_value, 0.5f), 0.5f);
    EXPECT_EQ(store->get_float("sound_value"), 0.5f);
}

TEST(StoredKeys, PerWeaponKeysHaveTheirStoredNames) {
    const std::pair<keys::BuiltIntKey, std::string> cases[] = {
        {keys::weapon_stat(2, keys::stat::damage), "weapon_2_damage"},
        {keys::weapon_stat(1, keys::stat::clipsize), "weapon_1_clipsize"},
        {keys::weapon_stat(12, keys::stat::stability), "weapon_12_stability"},
        {keys::weapon_stat(3, keys::stat::health), "weapon_3_health"},
        {keys::weapon_stat(4, "armour"), "weapon_4_armour"},  // a stat the menu scene names
        {keys::weapon_unlocked(3), "weapons_unlocked_3"},
        {keys::weapon_unlocked(10), "weapons_unlocked_10"},
    };
    auto store = eng::Store::in_memory();
    for (const auto& [key, name] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(key.name, name);
        keys::set(*store, key, 2);
        EXPECT_EQ(store->get_int(name), 2);
    }
    keys::write_default(*store, keys::weapon_unlocked(5));
    EXPECT_EQ(store->get_int("weapons_unlocked_5", -1), 0);  // not owned until bought
    EXPECT_EQ(keys::weapon_stat(7, keys::stat::damage).initial, 1);  // what game_data reads when absent
}

// ---------------------------------------------------------------- the scan

const fs::path source_root = fs::path(MM_TEST_DIR).parent_path().parent_path().parent_path();

std::string read_text(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The text with // and /* */ comments blanked, string literals kept.
std::string without_comments(const std::string& text) {
    std::string out;
    bool in_string = false, in_char = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string || in_char) {
            out += c;
            if (c == '\\' && i + 1 < text.size()) out += text[++i];
            else if ((in_string && c == '"') || (in_char && c == '\'')) in_string = in_char = false;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
            out += '\n';
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            i += 2;
            while (i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/')) ++i;
            ++i;
        } else {
            in_string = c == '"';
            in_char = c == '\'';
            out += c;
        }
    }
    return out;
}

TEST(StoredKeys, EveryKeyDeclaredInTheTableIsListed) {
    const std::string header = read_text(source_root / "src/game/state/stored_keys.h");
    ASSERT_FALSE(header.empty());
    const std::regex declared(R"re(inline constexpr (Int|Float|String)Key \w+\{"([^"]*)")re");
    std::set<std::string> in_header, listed;
    for (auto it = std::sregex_iterator(header.begin(), header.end(), declared); it != std::sregex_iterator(); ++it)
        in_header.insert((*it)[2]);
    for (const keys::AnyKey& k : keys::all()) listed.insert(std::string(k.name));
    EXPECT_EQ(in_header, listed);
}

// A stored key's name written as a literal anywhere in the game outside the table
// (comments aside, and the describe tables, whose field and method names may match a key).
TEST(StoredKeys, NoKeyNameIsSpelledOutInTheGameOutsideTheTable) {
    std::set<std::string> names{std::string(keys::weapon_stat_prefix), std::string(keys::weapon_unlocked_prefix)};
    for (const keys::AnyKey& k : keys::all()) names.insert(std::string(k.name));
    const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    const std::regex describe_name(R"(\bd\.(template )?(field|method)(<[^()]*>)?\($)");
    std::vector<std::string> found;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(source_root / "src/game")) {
        const fs::path& p = entry.path();
        if (p.extension() != ".cpp" && p.extension() != ".h") continue;
        if (p.stem() == "stored_keys") continue;
        ++files;
        const std::string text = without_comments(read_text(p));
        for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator(); ++it) {
            if (!names.count((*it)[1])) continue;
            const std::size_t at = static_cast<std::size_t>(it->position());
            const std::size_t line_start = at == 0 ? std::string::npos : text.rfind('\n', at - 1);
            const std::size_t from = line_start == std::string::npos ? 0 : line_start + 1;
            const std::string before = text.substr(from, at - from);  // the line up to the literal
            if (std::regex_search(before, describe_name)) continue;
            const auto line = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
            found.push_back(fs::relative(p, source_root).string() + ":" + std::to_string(line) + " " + it->str());
        }
    }
    EXPECT_GT(files, 100);  // the scan reached the game's sources
    EXPECT_EQ(found, std::vector<std::string>{});
}

}  // namespace
