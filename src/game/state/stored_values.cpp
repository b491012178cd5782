/*
 * Repairs the integer keys of a store against a table of ranges. The table is built from the key
 * definitions, so a repaired value gets the same default as a first use. repair_stored_values
 * hands each rule to repair, which acts on the kind of value the store holds, and the registrar
 * hooks that pass into the engine's store checks.
 */
#include "game/state/stored_values.h"

#include <climits>
#include <cmath>

#include "engine/log.h"
#include "engine/platform/store_checks.h"
#include "game/state/stored_keys.h"

namespace keys {
namespace {

// Without a max the range is open upwards; INT_MAX marks that, and range_text then prints only the
// lower bound.
IntRule rule(const IntKey& k, int min, int max = INT_MAX) { return {std::string(k.name), k.initial, min, max}; }

std::vector<IntRule> make_rules() {
    std::vector<IntRule> rules = {
        rule(total_coins, 0),      rule(air_strike_count, 0), rule(medic_pack_count, 0),
        rule(grenade_count, 0),    rule(rocket_count, 0),     rule(shield_count, 0),
        rule(saved_missiles, 0),   rule(levels_unlocked, 1),  rule(weapon_sel, 1, weapon_count),
        rule(tut, 0, 8),
    };
    // Adds five rules per weapon, four upgrade levels and one ownership flag: 15 for 3 weapons,
    // after the 10 fixed ones.
    for (int n = 1; n <= weapon_count; ++n) {
        for (std::string_view stat : {stat::clipsize, stat::damage, stat::stability, stat::health}) {
            const BuiltIntKey k = weapon_stat(n, stat);
            rules.push_back({k.name, k.initial, 1, top_upgrade_level});
        }
        const BuiltIntKey owned = weapon_unlocked(n);
        rules.push_back({owned.name, owned.initial, 0, 1});
    }
    return rules;
}

std::string range_text(const IntRule& r) {
    return r.max == INT_MAX ? "at least " + std::to_string(r.min)
                            : std::to_string(r.min) + " to " + std::to_string(r.max);
}

// The int a stored value of the wrong kind stands for, or none.
bool usable_float(float f, const IntRule& r, int& out) {
    // The range is tested before the cast, since converting a float that does not fit an int is
    // undefined. The upper test is done in double because float(INT_MAX) rounds up to 2147483648
    // and would let that value through.
    if (!std::isfinite(f) || f < float(r.min) || double(f) > double(r.max)) return false;
    // Drops the fraction: for a level of 1 to 3, 2.9 becomes 2, while 3.5 has already been
    // refused.
    out = static_cast<int>(f);
    return out >= r.min && out <= r.max;
}

void repair(eng::Store& s, const IntRule& r) {
    const std::string key = "'" + r.key + "'";
    switch (s.type_of(r.key)) {
        case eng::Store::Type::none: return;
        case eng::Store::Type::integer: {
            const int v = s.get_int(r.key);
            if (v >= r.min && v <= r.max) return;
            eng::log_warning("stored value " + key + " is " + std::to_string(v) + ", not " + range_text(r) +
                             "; set to " + std::to_string(r.initial));
            s.replace_int(r.key, r.initial);
            return;
        }
        // Rewritten even when the number is in range, so that the key ends up holding an int.
        case eng::Store::Type::real: {
            const float f = s.get_float(r.key);
            int v = r.initial;
            const bool usable = usable_float(f, r, v);
            eng::log_warning("stored value " + key + " is the float " + std::to_string(f) + "; set to the int " +
                             std::to_string(usable ? v : r.initial));
            s.replace_int(r.key, usable ? v : r.initial);
            return;
        }
        case eng::Store::Type::text:
            eng::log_warning("stored value " + key + " is a string; set to " + std::to_string(r.initial));
            s.replace_int(r.key, r.initial);
            return;
    }
}

const eng::StoreCheckRegistrar registrar{&repair_stored_values};

}  // namespace

// Built on the first call, so it does not depend on the order in which globals of different files
// are initialised.
const std::vector<IntRule>& int_rules() {
    static const std::vector<IntRule> rules = make_rules();
    return rules;
}

void repair_stored_values(eng::Store& s) {
    for (const IntRule& r : int_rules()) repair(s, r);
}

}  // namespace keys
