// An object that appears only once more than a given number of missions has
// been unlocked (the stored "levels_unlocked"); until then it hides itself.
#pragma once
#include "engine/component.h"

namespace eng {
template <class T>
class Describe;
}

class level_complete_check : public eng::Component {
public:
    static void describe(eng::Describe<level_complete_check>& d);
    void on_enable() override;
    void start() override;

    int after_which_level_enable_it = 5;

private:
    void hide_until_unlocked();
};
