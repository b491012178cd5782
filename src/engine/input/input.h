// Input for the frame: touches, the pointer (mouse) and keys, read by game code and
// the interface. The window and the tests feed it through one injection API; injected
// events wait in a queue and take effect in begin_frame (step 1 of the frame).
#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/keys.h"
#include "engine/math.h"
#include "engine/world.h"

namespace eng {

enum class TouchPhase : std::uint8_t { began, moved, stationary, ended, cancelled };

struct Touch {
    int finger_id = 0;
    Vec2 position{0.0f};
    Vec2 delta{0.0f};           // since last frame; zero in the frame it began
    TouchPhase phase = TouchPhase::began;
    int tap_count = 1;          // 2 for a quick second tap near the first, and so on
    Vec2 start_position{0.0f};  // where it began
};

enum class PointerButton : std::uint8_t { left = 0, right = 1, middle = 2 };

// The queue rule: each finger, each key and the pointer (its position and buttons
// together) is a channel. In one frame a channel takes its queued events in order up
// to and including the first one that presses or releases; the rest wait for the
// next frame. So a tap pressed and released between two frames is seen as began in
// one frame and ended in the next, and a key pressed and released is down in one
// frame and up in the next. Touches that ended or were cancelled leave the list at
// the start of the following frame. Positions are pixels from the bottom-left.
// Touches never move the pointer or press its buttons; the reverse is mouse_as_finger.
class Input : public System {
public:
    // "Mouse X" / "Mouse Y" read the pointer's movement this frame in pixels times this.
    static constexpr float mouse_axis_scale = 0.1f;
    // With mouse-as-finger on, left-button drags are this finger.
    static constexpr int mouse_finger_id = 0;
    // A second tap counts when it begins this soon after the last one ended, this near its start.
    static constexpr double tap_interval = 0.5;
    static constexpr float tap_distance = 50.0f;

    explicit Input(World* world = nullptr) : world_(world) {}

    // Applies the queued events (once per frame of the world; see the rule above).
    void begin_frame() override;

    // ---- touches ----
    int touch_count() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_[index]; }
    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* find_touch(int finger_id) const;

    // ---- pointer ----
    bool button_held(PointerButton b) const { return held_[index(b)]; }
    bool button_down(PointerButton b) const { return down_[index(b)]; }
    bool button_up(PointerButton b) const { return up_[index(b)]; }
    Vec2 pointer_position() const { return pointer_; }
    Vec2 pointer_delta() const { return pointer_delta_; }
    // Where the pointer was when the button last went down.
    Vec2 button_press_position(PointerButton b) const { return press_position_[index(b)]; }
    // The wheel's turn this frame in notches, away from the player positive (all of a
    // frame's turns added up; a notch turned between two frames is seen in the next).
    float wheel() const { return wheel_; }

    // ---- keys ----
    bool key_held(Key k) const { return keys_held_[key_index(k)]; }
    bool key_down(Key k) const { return keys_down_[key_index(k)]; }
    bool key_up(Key k) const { return keys_up_[key_index(k)]; }
    bool any_key_down() const { return keys_down_.any(); }

    // ---- game controller ----
    // The look stick's (the right one's) deflection, each axis -1..1, up and right positive;
    // as last moved (a stick holds its place between frames).
    Vec2 stick() const { return stick_; }

    // ---- axes ----
    // "Mouse X", "Mouse Y" (pointer delta x mouse_axis_scale), "Horizontal" (A/D, arrows),
    // "Vertical" (W/S, arrows; -1, 0 or 1). An unknown name reads 0 and is reported once.
    float axis(std::string_view name);

    // ---- screen ----
    Vec2 screen_size() const { return screen_; }
    int screen_width() const { return static_cast<int>(screen_.x); }
    int screen_height() const { return static_cast<int>(screen_.y); }
    void set_screen_size(int width, int height);

    // ---- options ----
    // Left-button presses, drags and releases also become finger mouse_finger_id.
    bool mouse_as_finger() const { return mouse_as_finger_; }
    void set_mouse_as_finger(bool on) { mouse_as_finger_ = on; }

    // ---- injection (window and tests); takes effect at the next begin_frame ----
    void press_finger(int finger_id, Vec2 position);
    void move_finger(int finger_id, Vec2 position);
    void release_finger(int finger_id, Vec2 position);
    void release_finger(int finger_id);  // where it last was
    void cancel_finger(int finger_id);
    void press_key(Key k);
    void release_key(Key k);
    void press_button(PointerButton b);
    void release_button(PointerButton b);
    void move_pointer(Vec2 position);
    void turn_wheel(float notches);
    // Each axis is clamped to -1..1; a NaN axis reads 0.
    void move_stick(Vec2 deflection);
    // Forgets everything held and queued (the app lost focus): no ended phases follow.
    void clear();
    bool has_queued_events() const { return !queue_.empty(); }

    // ---- recording and replay ----
    // One injected event as the queue holds it (a mouse-as-finger press is two: the button's
    // and the finger's); kind clear_kind stands for clear().
    struct Recorded {
        std::uint8_t kind = 0;
        int id = 0;
        Vec2 position{0.0f};
        bool use_position = true;
    };
    static constexpr std::uint8_t clear_kind = 255;
    static bool valid_kind(std::uint8_t kind);
    // Gets every event as it is injected, in order; none when empty.
    void set_recorder(std::function<void(const Recorded&)> recorder) { recorder_ = std::move(recorder); }
    // While muted the injection calls above queue nothing: a replay feeds the input instead.
    void set_muted(bool on) { muted_ = on; }
    // Queues a recorded event as it was (a kind that is not valid_kind is ignored).
    void replay(const Recorded& e);

private:
    enum class EventKind : std::uint8_t { finger_press, finger_move, finger_release, finger_cancel,
                                          key_press, key_release, button_press, button_release, pointer_move,
                                          wheel_turn, stick_move };
    struct Event {
        EventKind kind;
        int id = 0;  // finger id, key or button
        Vec2 position{0.0f};  // the wheel's notches in x
        bool use_position = true;
    };
    struct Channel {
        std::uint8_t group;  // 0 finger, 1 key, 2 pointer, 3 wheel, 4 stick
        int id;
        friend bool operator==(Channel a, Channel b) { return a.group == b.group && a.id == b.id; }
    };

    static int index(PointerButton b) { return static_cast<int>(b) & 3; }
    static int key_index(Key k) { int i = static_cast<int>(k); return i < key_count ? i : 0; }
    static Channel channel_of(const Event& e);
    bool enqueue(const Event& e);  // false while muted
    void retire_last_frame();
    bool apply(const Event& e);  // true when it pressed or released
    bool apply_finger(const Event& e);
    Touch* live_touch(int finger_id);
    int tap_count_for(Vec2 position) const;
    double now() const;

    World* world_ = nullptr;

    std::vector<Touch> touches_;
    std::vector<Event> queue_, waiting_;
    std::vector<Channel> blocked_;

    Vec2 pointer_{0.0f}, pointer_delta_{0.0f};
    float wheel_ = 0.0f;
    Vec2 stick_{0.0f};
    std::array<bool, 4> held_{}, down_{}, up_{};
    std::array<Vec2, 4> press_position_{};
    std::bitset<key_count> keys_held_, keys_down_, keys_up_;

    Vec2 screen_{1280.0f, 800.0f};
    bool mouse_as_finger_ = false;
    Vec2 queued_pointer_{0.0f};    // where the pointer will be once the queue is applied
    bool queued_left_held_ = false;

    Vec2 last_tap_start_{0.0f};
    double last_tap_end_ = -1e9;
    int last_tap_count_ = 0;

    std::vector<std::string> warned_axes_;
    std::function<void(const Recorded&)> recorder_;
    bool muted_ = false;
};

// The world's input system (made with the world).
Input& input(World& w);
Input& input();

}  // namespace eng
