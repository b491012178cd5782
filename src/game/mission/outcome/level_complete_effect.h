// Reveals a panel once an animation has played out: the panel is hidden at
// the start and shown when the watched animator's current state has run past
// its end outside a transition.
#pragma once
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
class Animator;
}  // namespace eng

class level_complete_effect : public eng::Component {
public:
    static void describe(eng::Describe<level_complete_effect>& d);
    void start() override;
    void update() override;

    eng::ObjectRef Level_panel;
    eng::Ref<eng::Animator> animator_panel;

private:
    bool animation_done();
    bool warned_ = false;
};
