// The main menu's help panels, shown one after the other by a "next" button;
// after the last panel the next press hides them all.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

class MainMenuForcedTutorial : public eng::Component {
public:
    static void describe(eng::Describe<MainMenuForcedTutorial>& d);
    void awake() override;

    void SwitchNext();
    void CloseAll();

    std::vector<eng::ObjectRef> panels;
    int panelIndex = 0;  // the next panel to show
};
