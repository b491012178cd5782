// Small steps both halves of the HUD take on their scene references: showing
// or hiding an object, filling a text, the interface click sound. A missing
// reference makes the step a no-op.
#pragma once
#include <string>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui/graphic.h"
#include "game/common/find_tagged.h"
#include "game/common/messages.h"
#include "game/common/tags.h"

namespace hud {

inline void set_shown(const eng::ObjectRef& o, bool on) {
    if (o) o->set_active(on);
}

inline void set_text(const eng::Ref<eng::Text>& t, const std::string& value) {
    if (eng::Text* text = t.get()) text->set_text(value);
}

// The interface click, played by the main camera.
inline void click() { common::send_to_first_tagged(tags::main_camera, msg::Click); }

}  // namespace hud
