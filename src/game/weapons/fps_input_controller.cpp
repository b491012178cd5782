#include "game/weapons/fps_input_controller.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/ui/slider.h"
#include "game/mission/find_tagged.h"
#include "game/mission/in_game_gui.h"
#include "game/weapons/gun_handdle.h"

void FPSInputController::describe(eng::Describe<FPSInputController>& d) {
    d.field("zoom_slider", &FPSInputController::zoom_slider);
    d.method("shoot_pressed", &FPSInputController::shoot_pressed);
    d.method("zoom_pressed", &FPSInputController::zoom_pressed);
}

void FPSInputController::awake() { gunHanddle = game_object().get_component_in_children<GunHanddle>(true); }

void FPSInputController::start() { gui_script = mission::tagged_component<InGameGUI>("ingamegui"); }

void FPSInputController::shoot_pressed() {
    if (GunHanddle* holder = gunHanddle.get()) holder->Shoot();
    else if (!warned_no_holder_) {
        warned_no_holder_ = true;
        eng::log_warning("FPSInputController on " + game_object().name() + ": no GunHanddle; nothing to fire or zoom");
    }
}

void FPSInputController::zoom_pressed() {
    if (GunHanddle* holder = gunHanddle.get()) holder->Zoom();
}

void FPSInputController::update() {
    if (InGameGUI* gui = gui_script.get()) {
        if (gui->Mode != 0) return;
    } else if (!warned_no_hud_) {
        warned_no_hud_ = true;
        eng::log_warning("FPSInputController on " + game_object().name() +
                         ": no InGameGUI on an object tagged \"ingamegui\"; the zoom slider works without its mode");
    }
    const eng::Slider* slider = zoom_slider.get();
    if (!slider) return;
    if (slider->value >= zoom_threshold && !called) {
        zoom_pressed();
        mission::send_to_first_tagged("fade", "fade_in");
        called = true;
    } else if (slider->value <= zoom_threshold && called) {
        zoom_pressed();
        mission::send_to_first_tagged("fade", "fade_in");
        called = false;
    }
}

MM_COMPONENT(FPSInputController)
