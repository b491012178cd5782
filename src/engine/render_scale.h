// The resolution of the 3D pass as a fraction of the window's (the interface is always drawn at full size).
// The player's choice on the settings page is the ceiling; while frames run over budget the scale steps
// down, never below a floor, with one log line per step.
#pragma once
#include <span>
#include <vector>

namespace eng {

inline constexpr float render_scale_floor = 0.5f;
inline constexpr float render_scale_step = 0.125f;
inline constexpr double frame_budget_ms = 1000.0 / 60.0;

// Into [render_scale_floor, 1]; what is not a number reads as 1.
float clamp_render_scale(float scale);

// The scale the player chose (a static of the run: 1 at program start).
float chosen_render_scale();
void choose_render_scale(float scale);

// The scale after a window of frame times at `current`: a step down when the window's median frame
// (loading hitches do not count) runs over the budget, else unchanged; never below the floor.
float next_render_scale(float current, std::span<const double> window_ms, double budget_ms = frame_budget_ms);

// True when a step down paid: the median frame after it is at least 5% quicker than before it. Where the
// frame's cost lies elsewhere (the interface, the swap), a smaller scene only looks worse.
bool lowering_paid(double median_before_ms, double median_after_ms);

// Watches whole-frame times and keeps the scale the 3D pass uses: steps down while slow, steps back up and
// holds when a step did not pay. A new choice of the player's starts over from that choice.
class RenderScaleGovernor {
public:
    static constexpr std::size_t window_frames = 90;  // frames that decide a step down
    static constexpr std::size_t trial_frames = 30;   // frames after a step that decide whether it paid
    explicit RenderScaleGovernor(bool lowers = true) : lowers_(lowers) {}
    // One frame's time; the scale to draw the next frame at.
    float observe(double frame_ms);
    float scale() const;

private:
    bool lowers_;
    bool held_ = false;
    float chosen_ = -1.0f;
    float scale_ = 1.0f;
    float scale_before_step_ = 0.0f;  // 0: the last window took no step
    double median_before_step_ = 0.0;
    std::vector<double> window_;
};

}  // namespace eng
