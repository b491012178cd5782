/*
 * Keeps one flag per place and picks among the places that are neither locked nor unset. The
 * caller has to lock what it draws, since drawing changes no flag.
 */
#include "game/enemies/place_locks.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/random.h"

namespace enemies {

void place_locks::fit(std::size_t places) { flags_.resize(places, 0); }

void place_locks::clear_all(std::size_t places) { flags_.assign(places, 0); }

bool place_locks::locked(int index) const {
    // An index beyond the flags counts as free, yet lock ignores it, so fit must run first when
    // places were added.
    return index >= 0 && index < static_cast<int>(flags_.size()) && flags_[index] != 0;
}

void place_locks::lock(int index) {
    if (index >= 0 && index < static_cast<int>(flags_.size())) flags_[index] = 1;
}

void place_locks::unlock(int index) {
    if (index >= 0 && index < static_cast<int>(flags_.size())) flags_[index] = 0;
}

std::optional<int> place_locks::draw_free(const std::vector<eng::ObjectRef>& places) const {
    int free = 0;
    for (int i = 0; i < static_cast<int>(places.size()); ++i)
        if (!locked(i) && places[i]) ++free;
    if (free == 0) return std::nullopt;
    int pick = eng::random_range(0, free);
    // Walks to the free place numbered pick. With five places, 1 locked and 3 unset, free is 3;
    // pick 1 passes place 0 and returns 2. pick-- comes last in the condition so that skipped
    // places do not use it up.
    for (int i = 0; i < static_cast<int>(places.size()); ++i)
        if (!locked(i) && places[i] && pick-- == 0) return i;
    return std::nullopt;
}

std::optional<int> place_locks::first_free(const std::vector<eng::ObjectRef>& places) const {
    for (int i = 0; i < static_cast<int>(places.size()); ++i)
        if (!locked(i) && places[i]) return i;
    return std::nullopt;
}

void warn_no_place(bool& warned, const std::string& owner, std::size_t places) {
    if (warned) return;
    warned = true;
    if (places == 0) eng::log_warning(owner + " has no places to hand out; requesters keep what they hold");
    else eng::log_warning(owner + ": all " + std::to_string(places) + " places are taken; requesters keep what they hold");
}

}  // namespace enemies
