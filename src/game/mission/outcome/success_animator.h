// The success panel's entrance: whenever the panel appears its animators are
// told their parent is up, the objects it replaces go away, the mission
// header shows and the panel's sound plays. The end of the panel's entrance
// animation reaches the HUD through it ("success_effect_completed").
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
class Animator;
}  // namespace eng

class Success_animator : public eng::Component {
public:
    static void describe(eng::Describe<Success_animator>& d);
    void on_enable() override;
    // Animation event at the end of the entrance: passed on to the HUD.
    void success_effect_completed();

    std::vector<eng::Ref<eng::Animator>> anim;
    std::vector<eng::ObjectRef> disable;
    eng::ObjectRef level_obj;
};
