/*
 * Steps the shared zoom index Gun::IndexZoom up or down when a touch ends on the button. Touches
 * are polled each frame against the button's screen rectangle, without going through pointer
 * events, and show swaps the picture on press and release. ButtonPressedAction can also be called
 * by name.
 */
#include "game/weapons/zoom_in_out.h"

#include "engine/describe.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/weapons/gun.h"

void ZoomInOut::describe(eng::Describe<ZoomInOut>& d) {
    d.field("guiBtn", &ZoomInOut::guiBtn);
    d.field("imgActive", &ZoomInOut::imgActive);
    d.field("imgSimple", &ZoomInOut::imgSimple);
    d.field("btnType", &ZoomInOut::btnType);
    d.method<&ZoomInOut::ButtonPressedAction>("ButtonPressedAction");
}

void ZoomInOut::update() {
    eng::GameObject* btn = guiBtn.get();
    const eng::RectTransform* rect = btn ? btn->get_component<eng::RectTransform>() : nullptr;
    if (!rect) return;
    const eng::Rect area = rect->screen_rect();
    for (const eng::Touch& t : eng::input().touches()) {
        // Only the touch's present position counts, so a finger that began elsewhere still
        // triggers the step when it lifts inside the area.
        if (!area.contains(t.position)) continue;
        if (t.phase == eng::TouchPhase::began) {
            show(imgActive);
        } else if (t.phase == eng::TouchPhase::ended) {
            show(imgSimple);
            eng::log_info("here");
            ButtonPressedAction();
        }
    }
}

void ZoomInOut::ButtonPressedAction() {
    if (btnType == ButtonType::zoomIn) {
        // The index stays within 0 and highest_step; at either end a further press changes
        // nothing.
        if (Gun::IndexZoom < highest_step) ++Gun::IndexZoom;
    } else if (Gun::IndexZoom > 0) {
        --Gun::IndexZoom;
    }
}

void ZoomInOut::show(const eng::AssetId& picture) {
    if (eng::GameObject* btn = guiBtn.get())
        if (eng::Image* image = btn->get_component<eng::Image>()) image->sprite = picture;
}

MM_COMPONENT(ZoomInOut)
