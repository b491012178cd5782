/*
 * Collects check functions in a list built on first use, so registrars that run during static
 * initialization can already add to it.
 */
#include "engine/platform/store_checks.h"

#include <vector>

namespace eng {
namespace {
std::vector<StoreCheck>& checks() {
    static std::vector<StoreCheck> all;
    return all;
}
}  // namespace

StoreCheckRegistrar::StoreCheckRegistrar(StoreCheck check) { checks().push_back(check); }

void run_store_checks(Store& store) {
    for (StoreCheck check : checks()) check(store);
}

}  // namespace eng
