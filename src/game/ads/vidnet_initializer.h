// The video network's initialiser on the ads object: holds the game id and the test-mode switch
// (from the "ads.vidnet_game_id" and "ads.vidnet_test_mode" settings unless the scene sets them)
// and starts the network once, unless advertising is off. The video adapters ask it first.
#pragma once
#include <string>

#include "engine/component.h"

namespace eng {
template <class T>
class Describe;
}

class vidnet_initializer : public eng::Component {
public:
    static void describe(eng::Describe<vidnet_initializer>& d);
    void awake() override;
    void start() override;

    // Starts the network when it is not running yet; true when it runs.
    bool initialise_network();
    // A development build runs the network in test mode.
    void use_test_placements();

    std::string gameId;
    bool testMode = false;

private:
    bool warned_ = false;
};
