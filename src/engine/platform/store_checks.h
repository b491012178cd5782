// Checks that run on a store as soon as a world is given it, before any component reads
// from it: the game registers the repair of its stored values here, the way components
// register their types, so every run and every test world starts from sound values.
#pragma once

namespace eng {

class Store;

using StoreCheck = void (*)(Store&);

struct StoreCheckRegistrar {
    explicit StoreCheckRegistrar(StoreCheck check);
};

// Runs every registered check, in registration order.
void run_store_checks(Store& store);

}  // namespace eng
