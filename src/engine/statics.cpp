#include "engine/statics.h"

#include <vector>

namespace eng {
namespace {
std::vector<void (*)()>& resets() {
    static std::vector<void (*)()> r;
    return r;
}
}  // namespace

void register_statics(void (*reset)()) { resets().push_back(reset); }

void reset_statics() {
    // A reset may register another (singletons register lazily): index, do not iterate.
    auto& list = resets();
    for (std::size_t i = 0; i < list.size(); ++i) list[i]();
}

}  // namespace eng
