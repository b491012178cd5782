/*
 * Opens a store page by joining a checked id to a prefix from the settings; the two public openers
 * differ only in the settings key they pass to open_with.
 */
#include "game/ads/store_pages.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"

namespace store_pages {

namespace {

bool id_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
}

bool open_with(const char* prefix_key, std::string_view id, std::string_view who) {
    // The id is checked before it is joined, so it cannot add a path or query to the address.
    if (!valid_id(id)) {
        eng::log_warning(std::string(who) + ": the store id is empty or not a package id; nothing opens");
        return false;
    }
    std::string prefix = eng::settings().get_string(prefix_key);
    if (prefix.empty()) {
        eng::log_warning(std::string(who) + ": no store page prefix (setting \"" + prefix_key + "\"); nothing opens");
        return false;
    }
    return eng::platform().open_link(prefix + std::string(id));
}

}  // namespace

// "com.example.game" passes, while "a/b" and "my-game" fail on the slash and the hyphen; 150
// characters is the longest accepted.
bool valid_id(std::string_view id) {
    return !id.empty() && id.size() <= max_id_chars && std::all_of(id.begin(), id.end(), id_char);
}

bool open_android(std::string_view id, std::string_view who) { return open_with("promo.android_store_prefix", id, who); }

bool open_ios(std::string_view id, std::string_view who) { return open_with("links.ios_app_prefix", id, who); }

}  // namespace store_pages
