// A two-state button picture: each SwitchButton call swaps the button's image
// between its two sprites; a picture that is neither is left alone.
#pragma once
#include "engine/asset.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
class Button;
class Image;
}  // namespace eng

class switch_button : public eng::Component {
public:
    static void describe(eng::Describe<switch_button>& d);

    void SwitchButton();

    eng::Ref<eng::Button> button;
    eng::AssetId sprite1;
    eng::AssetId sprite2;

private:
    eng::Image* button_image();
};
