// A label that blinks on a one-second cycle: hidden for the first half of each
// second, shown for the second half (game time, so it rests while paused).
#pragma once
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
class Text;
}  // namespace eng

class BlinkingText : public eng::Component {
public:
    static void describe(eng::Describe<BlinkingText>& d);
    void awake() override;
    void update() override;

    float timer = 0.0f;

private:
    eng::Ref<eng::Text> label_;
};
