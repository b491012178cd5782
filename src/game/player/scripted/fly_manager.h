// The fly-in controller (object tagged "fly_manager"): hides the player's body while
// the insertion rig flies, eases the rig's direction inputs, and after the landing
// sweeps the camera, fades the screen and hands the gun and the HUD back.
#pragma once
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace eng {
template <class T>
class Describe;
class Image;
}  // namespace eng

class FlyManager : public eng::Component {
public:
    static constexpr float input_step = 0.01f;  // per frame
    static constexpr double gun_delay = 2.0;    // seconds after the fade is opaque

    static void describe(eng::Describe<FlyManager>& d);
    void start() override;
    void update() override;

    void Initiate_Game(eng::ObjectRef temp_cam);
    void press_f_button();
    void press_w_button();
    void press_s_button();
    void press_d_button();
    void press_a_button();

    eng::ObjectRef Camera_Main;
    eng::ObjectRef fly_target;
    bool w_button = false, s_button = false, d_button = false, a_button = false;
    bool f_button = false;
    bool camera_bool = false;
    eng::ObjectRef camera_transform;
    eng::Ref<eng::Image> fade_image;
    float v = 0.0f, h = 0.0f;

private:
    void begin_fly_in();
    void start_rig_flying();
    void ease_inputs();
    void follow_sweep_camera();
    bool fade_is_opaque();
    eng::Routine finish_landing();

    bool warned_no_camera_ = false;
    bool warned_no_fade_ = false;
};
