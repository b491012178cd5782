// Touch look control on the player: a drag on the left half of the screen turns
// the view (so do a right-button drag and a controller's right stick), scaled by the main camera's field of view and the player's
// sensitivity setting, smoothed, with a small tremor, inside the mission's limits.
#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "game/player/stick_look.h"

namespace eng {
template <class T>
class Describe;
struct Touch;
}  // namespace eng

enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

class MouseLook : public eng::Component {
public:
    static void describe(eng::Describe<MouseLook>& d);
    void on_enable() override;
    void start() override;
    void late_update() override;

    // Named messages from the zoom slider and the rifle.
    void do_not_move(int id) { slider_finger_id_not_move = id; }
    void now_move() { slider_finger_id_not_move = -1; }
    // Look control off until something enables it again (an enemy's focus effect turns the player).
    void look_off() { set_enabled(false); }
    void set_xtemp(float value) { rotationXtemp = value; }
    // One smoothing step without input.
    void called_once_time();

    // The player's look speeds: with the scope down ("sen_value") and through the scope
    // ("sen_scope_value"), filled by the settings' sliders and from the store when a mission starts.
    static float sensitivity;
    static float scope_sensitivity;
    // The one that applies now (the scope up or not).
    static float drag_sensitivity();

    RotationAxes axes = RotationAxes::MouseXAndY;
    float sensitivityX = 15.0f;
    float sensitivityY = 15.0f;
    float minimumX = -360.0f;
    float maximumX = 360.0f;
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    float rotationX = 0.0f;
    float rotationY = 0.0f;
    float rotationXtemp = 0.0f;
    float rotationYtemp = 0.0f;
    float noiseX = 0.1f;
    float noiseY = 0.1f;
    float noisedeltaX = 0.0f;
    float noisedeltaY = 0.0f;
    bool is_flag_ignore_limit = false;
    float start_x_rot_value = 35.0f;
    float x_min_limit = 0.0f;
    float x_max_limit = 0.0f;
    float y_min_limit = 0.0f;
    float y_max_limit = 0.0f;
    eng::ObjectRef hud;  // the object tagged "ingamegui"
    int slider_finger_id_not_move = -1;
    int slider_finger_id = -1;
    bool once = false;
    bool my_once_time_bool = true;

    // A drag sensitivity of this many degrees per pixel at a field of view of 1.
    static constexpr float fov_to_sensitivity = 1.0f / 600.0f;

private:
    void snap_to_start();
    bool hud_lets_the_view_turn();
    void read_touches(bool idle_before_touches);
    void read_right_drag();
    void read_stick();
    void examine(const eng::Touch& touch);
    void turn_by_drag(eng::Vec2 drag);
    void idle_step();
    bool take_sensitivity_from_view();
    void advance_tremor();
    void follow_targets();
    void warn_once(bool& warned, const char* what);

    look::StickLook stick_;
    bool warned_no_hud_ = false;
    bool warned_no_camera_ = false;
};
