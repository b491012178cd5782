// A screen-space zoom step button: a touch on it shows the pressed picture, and
// its release shows the plain one and moves the rifle's zoom step in or out.
#pragma once
#include "engine/asset.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

enum class ButtonType { zoomIn = 0, zoomOut = 1 };

class ZoomInOut : public eng::Component {
public:
    static void describe(eng::Describe<ZoomInOut>& d);
    void update() override;

    void ButtonPressedAction();

    // The zoom-in button stops at this step whatever the weapon's list holds.
    static constexpr int highest_step = 3;

    eng::ObjectRef guiBtn;  // carries the RectTransform and Image of the button
    eng::AssetId imgActive;
    eng::AssetId imgSimple;
    ButtonType btnType = ButtonType::zoomIn;

private:
    void show(const eng::AssetId& picture);
};
