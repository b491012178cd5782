// Store pages of the publisher's other games: a package id (or app id) from scene data joined to
// the store's page-address prefix from the settings ("promo.android_store_prefix",
// "links.ios_app_prefix"). Ids are checked first, so scene data cannot smuggle a different link.
#pragma once
#include <string>
#include <string_view>

namespace store_pages {

inline constexpr std::size_t max_id_chars = 150;

// 1..max_id_chars letters, digits, dots and underscores, as store ids are.
bool valid_id(std::string_view id);

// Opens the Android store page (or the iOS one) for the id; false with one log line when the id
// or the prefix is unusable. `who` names the caller in that line.
bool open_android(std::string_view id, std::string_view who);
bool open_ios(std::string_view id, std::string_view who);

}  // namespace store_pages
