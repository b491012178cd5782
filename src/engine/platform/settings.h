// The game's settings: service addresses, ids and switches read from assets/config/game.json,
// overridden by the user's DATA_DIR/settings.json, then by MARKSMAN_<KEY> environment variables.
// Nothing here throws: a bad file is ignored with one error line, a wrongly typed value reads as the default.
#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/world.h"

namespace eng {

class Settings : public System {
public:
    using Environment = std::vector<std::pair<std::string, std::string>>;
    static constexpr std::size_t kMaxFileBytes = std::size_t(1) << 20;

    // The variables of this process (only the MARKSMAN_ ones matter).
    static Environment process_environment();
    // Environment variable that overrides a key: "ads.banner_id" -> "MARKSMAN_ADS_BANNER_ID".
    static std::string environment_name(std::string_view key);

    // Starts over: game.json from the asset folder (required), settings.json from the data folder
    // (optional; an empty folder skips it), then the environment.
    void load(const std::filesystem::path& asset_dir, const std::filesystem::path& data_dir,
              const Environment& environment);
    bool loaded() const { return loaded_; }

    // Merges one JSON object over the values so far; a missing file is an error only when required.
    // On any fault the values stay as they were and one error line names the source.
    bool merge_file(const std::filesystem::path& file, bool required);
    bool merge_text(std::string_view text, std::string_view source);
    void set_environment(const Environment& environment);

    // Keys walk nested objects with dots ("ads.banner_id").
    bool has(std::string_view key) const;
    std::string get_string(std::string_view key, std::string_view fallback = "") const;
    int get_int(std::string_view key, int fallback = 0) const;
    float get_float(std::string_view key, float fallback = 0.0f) const;
    bool get_bool(std::string_view key, bool fallback = false) const;

private:
    struct Found {
        const nlohmann::json* value = nullptr;  // from a file
        const std::string* text = nullptr;      // from the environment
        std::string source;
    };
    Found find(std::string_view key) const;
    void merge_object(nlohmann::json& into, nlohmann::json& from, const std::string& prefix,
                      const std::string& source, int depth);
    void warn_once(std::string_view key, const Found& found, std::string_view wanted, std::string_view fallback) const;

    nlohmann::json values_ = nlohmann::json::object();
    std::unordered_map<std::string, std::string> environment_;  // name after "MARKSMAN_" -> text
    std::unordered_map<std::string, std::string> sources_;      // dotted key -> file it came from
    mutable std::set<std::string, std::less<>> warned_;
    bool loaded_ = false;
};

// The world's settings (made with the world), loaded on first use from its asset folder and the
// folder of its store file.
Settings& settings();

}  // namespace eng
