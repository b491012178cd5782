/*
 * Answers typed lookups by dotted key from two layers: JSON objects merged in order into one tree,
 * and environment texts that win over the tree. load() resets both, merges the files and then
 * takes the environment. A getter calls find(), converts what it got and returns the caller's
 * default, with one warning per key, when the type or range is wrong. Sources are remembered so
 * that warnings can name them. settings() loads on first use, unless load() ran before.
 */
#include "engine/platform/settings.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>

#include "engine/log.h"
#include "engine/platform/store.h"

extern char** environ;

namespace eng {
namespace {

constexpr std::string_view kEnvPrefix = "MARKSMAN_";
constexpr int kMaxMergeDepth = 32;  // deeper objects replace instead of merging

// Gives the part of the variable name after the prefix: "ads.banner_id" becomes "ADS_BANNER_ID".
// Dots and underscores end up the same, so "a.b" and "a_b" are overridden by one variable.
std::string upper_key(std::string_view key) {
    std::string out(key);
    for (char& c : out) {
        if (c == '.') c = '_';
        else if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// Splits "a.b.c" and walks nested objects; null when any step is missing.
const nlohmann::json* walk(const nlohmann::json& root, std::string_view key) {
    const nlohmann::json* node = &root;
    while (true) {
        std::size_t dot = key.find('.');
        std::string_view part = key.substr(0, dot);
        // An empty part comes from an empty key, a leading or trailing dot, or two dots in a row.
        // Array elements can't be reached, since a step into anything but an object ends the walk.
        if (part.empty() || !node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        if (dot == std::string_view::npos) return node;
        key.remove_prefix(dot + 1);
    }
}

bool lower_equals(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return true;
}

std::optional<long long> text_to_integer(const std::string& text) {
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars takes neither leading spaces nor a plus sign, and the end test refuses trailing
    // text: "42" passes, while "", "42x" and a number beyond long long do not.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<double> text_to_number(const std::string& text) {
    // strtod would skip leading spaces, and on empty text it ends where it began, which the end
    // test below would accept as 0.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<bool> text_to_bool(const std::string& text) {
    for (auto word : {"true", "1", "yes", "on"})
        if (lower_equals(text, word)) return true;
    for (auto word : {"false", "0", "no", "off"})
        if (lower_equals(text, word)) return false;
    return std::nullopt;
}

std::optional<int> to_int(long long v) {
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<int> json_to_int(const nlohmann::json& v) {
    // The parser stores non-negative whole numbers as unsigned, so they are compared that way
    // before the cast: 3000000000 is refused instead of wrapping to a negative int.
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        return u > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? std::nullopt
                                                                               : std::optional<int>(static_cast<int>(u));
    }
    if (v.is_number_integer()) return to_int(v.get<long long>());
    if (v.is_number_float()) {
        double d = v.get<double>();
        // A float counts when it has no fraction: 3.0 reads as 3, 3.5 is refused. The size test
        // must precede the cast, which is undefined for values an int can't hold.
        if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 2147483647.0) return std::nullopt;
        return static_cast<int>(d);
    }
    return std::nullopt;
}

std::optional<float> finite_float(double d) {
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(d);
}

}  // namespace

Settings::Environment Settings::process_environment() {
    Environment out;
    for (char** e = environ; e && *e; ++e) {
        std::string_view entry = *e;
        if (entry.substr(0, kEnvPrefix.size()) != kEnvPrefix) continue;
        std::size_t eq = entry.find('=');
        if (eq == std::string_view::npos) continue;
        out.emplace_back(std::string(entry.substr(0, eq)), std::string(entry.substr(eq + 1)));
    }
    return out;
}

std::string Settings::environment_name(std::string_view key) { return std::string(kEnvPrefix) + upper_key(key); }

void Settings::load(const std::filesystem::path& asset_dir, const std::filesystem::path& data_dir,
                    const Environment& environment) {
    // Set whatever the files turn out to hold, so a missing or broken one doesn't make settings()
    // load again on each call.
    loaded_ = true;
    values_ = nlohmann::json::object();
    sources_.clear();
    warned_.clear();
    merge_file(asset_dir / "config" / "game.json", true);
    if (!data_dir.empty()) merge_file(data_dir / "settings.json", false);
    set_environment(environment);
}

bool Settings::merge_file(const std::filesystem::path& file, bool required) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        if (required) log_error("settings file " + file.string() + " is missing; using defaults");
        return !required;
    }
    auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxFileBytes) {
        log_error("settings file " + file.string() + (ec ? " cannot be read" : " is too large") + "; ignored");
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    if (!in && !in.eof()) {
        log_error("settings file " + file.string() + " cannot be read; ignored");
        return false;
    }
    return merge_text(text, file.string());
}

bool Settings::merge_text(std::string_view text, std::string_view source) {
    std::string where = "settings file " + std::string(source);
    if (text.size() > kMaxFileBytes) {
        log_error(where + " is too large; ignored");
        return false;
    }
    // The last argument turns exceptions off, so broken input gives a discarded value. Parsing
    // ends before the merge starts, so a bad text can't leave values_ half changed.
    nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) {
        log_error(where + " is not valid JSON; ignored");
        return false;
    }
    if (!parsed.is_object()) {
        log_error(where + " must hold a JSON object; ignored");
        return false;
    }
    merge_object(values_, parsed, "", std::string(source), 0);
    return true;
}

// Moves values out of `from`, which is spent afterwards. Objects merge key by key; other values,
// arrays and null included, replace what was there. {"ads":{"on":true}} over
// {"ads":{"on":false,"id":"x"}} leaves "id" alone and records the new source under "ads.on".
void Settings::merge_object(nlohmann::json& into, nlohmann::json& from, const std::string& prefix,
                            const std::string& source, int depth) {
    for (auto it = from.begin(); it != from.end(); ++it) {
        std::string path = prefix.empty() ? it.key() : prefix + "." + it.key();
        nlohmann::json& slot = into[it.key()];
        if (it.value().is_object() && depth < kMaxMergeDepth) {
            if (!slot.is_object()) slot = nlohmann::json::object();
            merge_object(slot, it.value(), path, source, depth + 1);
        } else {
            slot = std::move(it.value());
            sources_[path] = source;
        }
    }
}

void Settings::set_environment(const Environment& environment) {
    environment_.clear();
    // Names are kept without the prefix but otherwise as given. find() asks in upper case, so a
    // name with lower-case letters never matches. A repeated name keeps its last text.
    for (const auto& [name, text] : environment)
        if (name.size() > kEnvPrefix.size() && name.compare(0, kEnvPrefix.size(), kEnvPrefix) == 0)
            environment_[name.substr(kEnvPrefix.size())] = text;
}

// The result points into environment_ or values_, so use it before the next merge or
// set_environment(). At most one of text and value is set; both are null for an unknown key.
Settings::Found Settings::find(std::string_view key) const {
    Found f;
    if (key.empty()) return f;
    // The environment wins even when its text is malformed: the getter then returns the caller's
    // default, not the value from the file.
    if (auto it = environment_.find(upper_key(key)); it != environment_.end()) {
        f.text = &it->second;
        f.source = environment_name(key);
        return f;
    }
    f.value = walk(values_, key);
    if (f.value) {
        auto it = sources_.find(std::string(key));
        f.source = it != sources_.end() ? it->second : "the settings";
    }
    return f;
}

void Settings::warn_once(std::string_view key, const Found& found, std::string_view wanted,
                         std::string_view fallback) const {
    // One warning per key, not per type: once get_int has warned about a key, get_float on it
    // stays silent until load() clears the set.
    if (warned_.find(key) != warned_.end()) return;
    warned_.emplace(key);
    log_warning("setting \"" + std::string(key) + "\" from " + found.source + " is not " + std::string(wanted) +
                "; using " + std::string(fallback));
}

bool Settings::has(std::string_view key) const {
    Found f = find(key);
    return f.value || f.text;
}

std::string Settings::get_string(std::string_view key, std::string_view fallback) const {
    Found f = find(key);
    if (f.text) return *f.text;
    if (!f.value) return std::string(fallback);
    if (f.value->is_string()) return f.value->get<std::string>();
    warn_once(key, f, "a string", nlohmann::json(fallback).dump());
    return std::string(fallback);
}

int Settings::get_int(std::string_view key, int fallback) const {
    Found f = find(key);
    if (!f.text && !f.value) return fallback;
    std::optional<int> v;
    if (f.text) {
        if (auto n = text_to_integer(*f.text)) v = to_int(*n);
    } else {
        v = json_to_int(*f.value);
    }
    if (v) return *v;
    warn_once(key, f, "a whole number in range", nlohmann::json(fallback).dump());
    return fallback;
}

float Settings::get_float(std::string_view key, float fallback) const {
    Found f = find(key);
    if (!f.text && !f.value) return fallback;
    std::optional<float> v;
    if (f.text) {
        if (auto d = text_to_number(*f.text)) v = finite_float(*d);
    } else if (f.value->is_number()) {
        v = finite_float(f.value->get<double>());
    }
    if (v) return *v;
    warn_once(key, f, "a number", nlohmann::json(fallback).dump());
    return fallback;
}

bool Settings::get_bool(std::string_view key, bool fallback) const {
    Found f = find(key);
    if (!f.text && !f.value) return fallback;
    std::optional<bool> v;
    if (f.text) v = text_to_bool(*f.text);
    else if (f.value->is_boolean()) v = f.value->get<bool>();
    if (v) return *v;
    warn_once(key, f, "true or false", nlohmann::json(fallback).dump());
    return fallback;
}

Settings& settings() {
    World& w = world();
    Settings& s = *w.system<Settings>();
    // A store path without a folder gives an empty data folder, and load() then skips
    // settings.json. Variables are copied here, so later changes to them go unseen until the
    // environment is set again.
    if (!s.loaded()) s.load(w.asset_dir(), w.store().path().parent_path(), Settings::process_environment());
    return s;
}

}  // namespace eng
