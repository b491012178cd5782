// One finger that taps menu widgets by their path in the scene, as a player does:
// only a widget on screen, and only once it has stopped moving (pop-ups scale in,
// the mission list scrolls to its newest mission), one tap at a time.
#pragma once
#include <string>
#include <string_view>

#include "engine/math.h"

namespace bot {

class MenuFinger {
public:
    // Call once per frame before any tap: lifts the last tap and counts the pause after it.
    void before_frame();
    // Whether the widget at `path` ("Canvas/MainPanel/PlayButton") is shown now.
    static bool showing(std::string_view path);
    // Taps the widget once it is shown, still and the finger is free; true on the frame it is pressed.
    bool tap(std::string_view path);
    // A tap is down or its pause has not passed yet.
    bool busy() const { return down_ || rest_ > 0; }

    static constexpr int finger = 15;
    static constexpr int still_frames = 6;  // frames the widget must keep its place before the tap
    static constexpr int rest_frames = 8;   // frames between two taps, for the screen to answer

private:
    bool down_ = false;
    int rest_ = 0;
    std::string watching_;
    eng::Vec2 seen_at_{0.0f};
    int still_ = 0;
};

}  // namespace bot
