/*
 * Switches the HUD canvas off and remembers having done so, so that show undoes only its own hide.
 * The duty to restore moves with the object, leaving the source with nothing to show.
 */
#include "game/weapons/golden/hidden_hud.h"

#include <utility>

#include "engine/ui/canvas.h"
#include "game/common/find_tagged.h"
#include "game/common/tags.h"

namespace golden {

hidden_hud::hidden_hud(hidden_hud&& other) noexcept
    : canvas_(std::move(other.canvas_)), hiding_(std::exchange(other.hiding_, false)) {}

hidden_hud& hidden_hud::operator=(hidden_hud&& other) noexcept {
    if (this != &other) {
        // A canvas this object still hides must come back before its reference is overwritten, or
        // it would stay off.
        show();
        canvas_ = std::move(other.canvas_);
        hiding_ = std::exchange(other.hiding_, false);
    }
    return *this;
}

void hidden_hud::hide() {
    if (hiding_) return;
    eng::Canvas* canvas = common::tagged_component<eng::Canvas>(tags::ingamegui);
    if (!canvas || !canvas->enabled()) return;  // none, or put away by someone else: theirs to bring back
    canvas->set_enabled(false);
    canvas_ = eng::Ref<eng::Canvas>(canvas);
    hiding_ = true;
}

void hidden_hud::show() {
    if (!hiding_) return;
    hiding_ = false;
    if (eng::Canvas* canvas = canvas_.get()) canvas->set_enabled(true);
    canvas_ = {};
}

}  // namespace golden
