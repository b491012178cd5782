// Rotates promotion panels: each time the object is enabled the next panel of the list is the
// only one shown. The counter is shared by every rotator in the run.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

class more_games : public eng::Component {
public:
    static void describe(eng::Describe<more_games>& d);
    void on_enable() override;
    void start() override;

    void disbable_all_games_panels();

    std::vector<eng::ObjectRef> games_panels;
    static int counter;

private:
    void show_counter_panel();
};
