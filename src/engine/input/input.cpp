/*
 * Injection calls append events to a queue, and begin_frame later applies them to the state that
 * game code polls. Each frame first drops the one-frame results of the last, then takes events in
 * order, holding back those whose channel has already changed state. Held flags, the pointer
 * position and the stick carry over between frames, while deltas, wheel turns and down or up flags
 * last one frame. A second small set of fields follows the pointer and left button as they will be
 * at the queue's end, so mouse events can be doubled as finger events at injection time.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/log.h"

namespace eng {

const Touch* Input::find_touch(int finger_id) const {
    for (const Touch& t : touches_)
        if (t.finger_id == finger_id) return &t;
    return nullptr;
}

// Unlike find_touch, passes over a touch that ended or was cancelled this frame, so a finished
// touch is not changed again.
Touch* Input::live_touch(int finger_id) {
    for (Touch& t : touches_)
        if (t.finger_id == finger_id && t.phase != TouchPhase::ended && t.phase != TouchPhase::cancelled) return &t;
    return nullptr;
}

// Without a world the time stays 0, so once a touch has finished the tap interval holds for the
// next one and distance alone decides the count.
double Input::now() const { return world_ ? world_->time().unscaled_time : 0.0; }

void Input::begin_frame() {
    // Must come before the queue is applied, or it would wipe the flags and deltas this frame is
    // about to set.
    retire_last_frame();
    blocked_.clear();
    waiting_.clear();
    for (const Event& e : queue_) {
        Channel ch = channel_of(e);
        // With press 1, release 1, press 2 queued for two fingers, both presses apply now and
        // release 1 waits. Later events of a blocked channel wait too, which keeps their order.
        if (std::find(blocked_.begin(), blocked_.end(), ch) != blocked_.end()) {
            waiting_.push_back(e);
            continue;
        }
        if (apply(e)) blocked_.push_back(ch);
    }
    // The held-back events become the queue, ahead of anything injected afterwards.
    queue_.swap(waiting_);
    // Runs after all events so that it sees the summed delta: moves that cancel out leave the
    // touch stationary. Began, ended and cancelled phases are kept.
    for (Touch& t : touches_)
        if (t.phase == TouchPhase::stationary && t.delta != Vec2(0.0f)) t.phase = TouchPhase::moved;
}

void Input::retire_last_frame() {
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::ended || t.phase == TouchPhase::cancelled;
    });
    for (Touch& t : touches_) {
        t.delta = Vec2(0.0f);
        t.phase = TouchPhase::stationary;
    }
    pointer_delta_ = Vec2(0.0f);
    wheel_ = 0.0f;
    down_.fill(false);
    up_.fill(false);
    keys_down_.reset();
    keys_up_.reset();
}

// Pointer moves and buttons fall to the default and share one channel, so a move queued after a
// press cannot overtake it. Fingers and keys are told apart by id.
Input::Channel Input::channel_of(const Event& e) {
    switch (e.kind) {
        case EventKind::finger_press:
        case EventKind::finger_move:
        case EventKind::finger_release:
        case EventKind::finger_cancel: return {0, e.id};
        case EventKind::key_press:
        case EventKind::key_release: return {1, e.id};
        case EventKind::wheel_turn: return {3, 0};  // never blocks: a frame adds up its turns
        case EventKind::stick_move: return {4, 0};  // never blocks: the last place wins
        default: return {2, 0};
    }
}

// Returns true only when a press or release changes something. A repeated press of a held key
// returns false, so it does not hold back the release behind it.
bool Input::apply(const Event& e) {
    switch (e.kind) {
        case EventKind::key_press:
            if (keys_held_[e.id]) return false;
            keys_held_[e.id] = keys_down_[e.id] = true;
            return true;
        case EventKind::key_release:
            if (!keys_held_[e.id]) return false;
            keys_held_[e.id] = false;
            keys_up_[e.id] = true;
            return true;
        case EventKind::button_press:
            if (held_[e.id]) return false;
            held_[e.id] = down_[e.id] = true;
            // Moves queued before the press have been applied by now, so this is the position at
            // the press itself.
            press_position_[e.id] = pointer_;
            return true;
        case EventKind::button_release:
            if (!held_[e.id]) return false;
            held_[e.id] = false;
            up_[e.id] = true;
            return true;
        case EventKind::pointer_move:
            // Steps add up over the frame: from x 10 to 15 and then to 12 gives 5 - 3 = 2.
            pointer_delta_ += e.position - pointer_;
            pointer_ = e.position;
            return false;
        case EventKind::wheel_turn:
            wheel_ += e.position.x;
            return false;
        case EventKind::stick_move:
            stick_ = e.position;
            return false;
        default: return apply_finger(e);
    }
}

bool Input::apply_finger(const Event& e) {
    Touch* t = live_touch(e.id);
    switch (e.kind) {
        case EventKind::finger_press:
            if (t) {  // already down: take it as a move
                t->delta += e.position - t->position;
                t->position = e.position;
                return false;
            }
            touches_.push_back({e.id, e.position, Vec2(0.0f), TouchPhase::began, tap_count_for(e.position), e.position});
            return true;
        case EventKind::finger_move:
            if (!t) return false;
            t->delta += e.position - t->position;
            t->position = e.position;
            return false;
        case EventKind::finger_release:
        case EventKind::finger_cancel:
            if (!t) return false;
            // A release or cancel given without a position leaves the touch where it last was,
            // instead of jumping to the event's placeholder (0, 0).
            if (e.use_position) {
                t->delta += e.position - t->position;
                t->position = e.position;
            }
            t->phase = e.kind == EventKind::finger_release ? TouchPhase::ended : TouchPhase::cancelled;
            // Kept for tap_count_for, since the touch itself leaves the list next frame. The start
            // is stored because taps are compared start to start.
            last_tap_start_ = t->start_position;
            last_tap_end_ = now();
            last_tap_count_ = t->tap_count;
            return true;
        default: return false;
    }
}

// If the last touch ended at 1.0 s with count 1, one beginning at 1.4 s and 30 pixels from its
// start counts 2; at 1.6 s it counts 1. The initial end time lies far in the past, so the first
// touch counts 1.
int Input::tap_count_for(Vec2 position) const {
    bool soon = now() - last_tap_end_ <= tap_interval;
    bool near = glm::length(position - last_tap_start_) <= tap_distance;
    return soon && near ? last_tap_count_ + 1 : 1;
}

float Input::axis(std::string_view name) {
    // Two keys for the same direction still give 1, and opposite directions held together give 0.
    auto key_pair = [this](Key minus_a, Key minus_b, Key plus_a, Key plus_b) {
        float v = 0.0f;
        if (key_held(minus_a) || key_held(minus_b)) v -= 1.0f;
        if (key_held(plus_a) || key_held(plus_b)) v += 1.0f;
        return v;
    };
    if (name == "Mouse X") return pointer_delta_.x * mouse_axis_scale;
    if (name == "Mouse Y") return pointer_delta_.y * mouse_axis_scale;
    if (name == "Horizontal") return key_pair(Key::a, Key::left, Key::d, Key::right);
    if (name == "Vertical") return key_pair(Key::s, Key::down, Key::w, Key::up);
    // Reported names are remembered, so an axis read every frame logs a single warning.
    if (std::find(warned_axes_.begin(), warned_axes_.end(), name) == warned_axes_.end()) {
        warned_axes_.emplace_back(name);
        log_warning("Input: unknown axis '" + std::string(name) + "'; it reads 0");
    }
    return 0.0f;
}

void Input::set_screen_size(int width, int height) {
    // A refused size leaves the old one in place, so both dimensions stay at least 1.
    if (width < 1 || height < 1) {
        log_warning("Input: screen size " + std::to_string(width) + "x" + std::to_string(height) +
                    " ignored; keeping " + std::to_string(screen_width()) + "x" + std::to_string(screen_height()));
        return;
    }
    screen_ = Vec2(static_cast<float>(width), static_cast<float>(height));
}

// ---- injection ----

bool Input::enqueue(const Event& e) {
    // The false result tells the mouse calls to leave their queue-end state alone as well, keeping
    // it in step with what was really queued.
    if (muted_) return false;
    queue_.push_back(e);
    if (recorder_) recorder_({static_cast<std::uint8_t>(e.kind), e.id, e.position, e.use_position});
    return true;
}

bool Input::valid_kind(std::uint8_t kind) {
    return kind == clear_kind || kind <= static_cast<std::uint8_t>(EventKind::stick_move);
}

// Appends to the queue directly, so it works while muted and does not pass replayed events to the
// recorder. Mouse-as-finger events were recorded separately, so they are not generated again here.
void Input::replay(const Recorded& r) {
    if (!valid_kind(r.kind)) return;
    if (r.kind == clear_kind) {
        const bool was = muted_;
        // clear() does nothing while muted, so the flag is lifted for the call and then put back.
        muted_ = false;
        clear();
        muted_ = was;
        return;
    }
    queue_.push_back({static_cast<EventKind>(r.kind), r.id, r.position, r.use_position});
}

void Input::press_finger(int finger_id, Vec2 position) { enqueue({EventKind::finger_press, finger_id, position}); }
void Input::move_finger(int finger_id, Vec2 position) { enqueue({EventKind::finger_move, finger_id, position}); }
void Input::release_finger(int finger_id, Vec2 position) { enqueue({EventKind::finger_release, finger_id, position}); }
void Input::release_finger(int finger_id) { enqueue({EventKind::finger_release, finger_id, Vec2(0.0f), false}); }
void Input::cancel_finger(int finger_id) { enqueue({EventKind::finger_cancel, finger_id, Vec2(0.0f), false}); }

void Input::press_key(Key k) {
    // key_index maps a key out of range to 0, so such keys are dropped here before their raw value
    // can be used as an index.
    if (k == Key::none || key_index(k) == 0) return;
    enqueue({EventKind::key_press, static_cast<int>(k)});
}

void Input::release_key(Key k) {
    if (k == Key::none || key_index(k) == 0) return;
    enqueue({EventKind::key_release, static_cast<int>(k)});
}

void Input::press_button(PointerButton b) {
    if (!enqueue({EventKind::button_press, index(b)})) return;
    if (b == PointerButton::left) {
        // Tests the state at the queue's end, not held_, which changes only in begin_frame. A
        // second press without a release between them therefore adds no second finger press.
        if (mouse_as_finger_ && !queued_left_held_) press_finger(mouse_finger_id, queued_pointer_);
        queued_left_held_ = true;
    }
}

void Input::release_button(PointerButton b) {
    if (!enqueue({EventKind::button_release, index(b)})) return;
    if (b == PointerButton::left) {
        if (mouse_as_finger_ && queued_left_held_) release_finger(mouse_finger_id, queued_pointer_);
        queued_left_held_ = false;
    }
}

void Input::move_pointer(Vec2 position) {
    if (!enqueue({EventKind::pointer_move, 0, position})) return;
    // Updated at injection so that a press queued right after this move starts its finger at the
    // new place.
    queued_pointer_ = position;
    if (mouse_as_finger_ && queued_left_held_) move_finger(mouse_finger_id, position);
}

void Input::turn_wheel(float notches) {
    if (!(notches == notches) || notches == 0.0f) return;  // NaN or nothing
    enqueue({EventKind::wheel_turn, 0, Vec2(notches, 0.0f)});
}

void Input::move_stick(Vec2 deflection) {
    // NaN is tested first because clamp would hand it back unchanged.
    auto axis = [](float v) { return v == v ? std::clamp(v, -1.0f, 1.0f) : 0.0f; };
    enqueue({EventKind::stick_move, 0, Vec2(axis(deflection.x), axis(deflection.y))});
}

void Input::clear() {
    if (muted_) return;
    if (recorder_) recorder_({clear_kind});
    queue_.clear();
    wheel_ = 0.0f;
    stick_ = Vec2(0.0f);
    touches_.clear();
    held_.fill(false);
    down_.fill(false);
    up_.fill(false);
    keys_held_.reset();
    keys_down_.reset();
    keys_up_.reset();
    pointer_delta_ = Vec2(0.0f);
    // Goes with emptying the queue: left true, it would stop the next left press from starting a
    // finger.
    queued_left_held_ = false;
}

Input& input(World& w) {
    return *w.system<Input>();
}

Input& input() { return input(world()); }

}  // namespace eng
