// The lock flags of one set of shared places (wander points, firing or attack
// positions): one flag per place, true while a soldier holds it. Indices are
// positions in the places array; -1 means no place.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/ref.h"

namespace enemies {

class place_locks {
public:
    // Sizes the flags to the places, keeping the flags already set.
    void fit(std::size_t places);
    void clear_all(std::size_t places);
    bool locked(int index) const;
    void lock(int index);
    void unlock(int index);  // an index outside the array (-1 included) is ignored
    std::size_t size() const { return flags_.size(); }

    // A random free place (uniform among those free and set), not counting
    // the one the requester holds; none when every place is taken.
    std::optional<int> draw_free(const std::vector<eng::ObjectRef>& places) const;
    // The first free place that is set, in index order.
    std::optional<int> first_free(const std::vector<eng::ObjectRef>& places) const;

private:
    std::vector<char> flags_;
};

// One warning line per owner when a request finds no place; quiet afterwards.
void warn_no_place(bool& warned, const std::string& owner, std::size_t places);

}  // namespace enemies
