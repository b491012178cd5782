// The stored values the game cannot play with, put right before anything reads them: each
// rule names an int key, the range its value must lie in and the default that stands in
// otherwise. The repair runs on every store a world is given (engine/platform/store_checks.h).
#pragma once
#include <string>
#include <vector>

#include "engine/platform/store.h"

namespace keys {

// The weapons of the weapon screen, numbered from 1, and the top level of an upgrade row.
inline constexpr int weapon_count = 3;
inline constexpr int top_upgrade_level = 3;

struct IntRule {
    std::string key;
    int initial;  // what stands in for a value the game cannot use
    int min, max;
};
// Every rule: the fixed keys with a range, then each weapon's upgrade and ownership keys.
const std::vector<IntRule>& int_rules();

// Puts every stored value that breaks its rule right, one warning per key: an int outside its
// range, or a string, becomes the default; a float that holds a usable number (a balance
// written as 154.0) becomes that number as an int. Missing keys stay missing.
void repair_stored_values(eng::Store& s);

}  // namespace keys
