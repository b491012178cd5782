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
    for (auto* r : resets()) r();
}

}  // namespace eng
