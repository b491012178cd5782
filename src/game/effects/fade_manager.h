// The full-screen fade on the object tagged "fade_manager": scripted sequences
// cover the screen (FadeIn), reveal it (FadeOut) or flash it clear (Fade_In_Out).
// Only the image's opacity moves; its red, green and blue stay as authored.
#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
class Image;
}  // namespace eng

class FadeManager : public eng::Component {
public:
    static void describe(eng::Describe<FadeManager>& d);
    void start() override;
    void update() override;

    void FadeIn();       // opacity towards 1, then held there
    void FadeOut();      // opacity towards 0, then held there
    void Fade_In_Out();  // opaque at once, then a slow clear at 0.15 per second (kept for later fades)

    // The fade image's current opacity; 0 without an image.
    float opacity() const;

    eng::Ref<eng::Image> fadeImage;
    float speed = 0.5f;  // opacity per second of game time
    bool is_changed = false;  // a flash is clearing: the fade-out ends at 0
    bool is_fade_out = false;
    bool is_fade_in = false;
    eng::Color color{0.0f, 0.0f, 0.0f, 0.0f};  // the image colour last applied

private:
    void apply_opacity(float alpha);
    void fade_in_step(float step);
    void fade_out_step(float step);
    bool warned_no_image_ = false;
};
