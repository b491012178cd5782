/*
 * Holds the player's chosen scale and lowers the working scale from there while frames are slow.
 * The governor gathers a window of frame times, takes a step if the median is over budget, then
 * judges the step by a shorter trial window.
 */
#include "engine/render_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/log.h"
#include "engine/statics.h"

namespace eng {
namespace {

float chosen_scale = 1.0f;

void reset_render_scale() { chosen_scale = 1.0f; }

// Needs at least one value. Works on a copy because nth_element reorders; an even count gives the
// upper middle, so 10, 20, 30, 40 gives 30.
double median(std::span<const double> values) {
    std::vector<double> sorted(values.begin(), values.end());
    const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
    std::nth_element(sorted.begin(), middle, sorted.end());
    return *middle;
}

}  // namespace

MM_STATICS(reset_render_scale)

float clamp_render_scale(float scale) {
    // std::clamp would pass a NaN through.
    if (std::isnan(scale)) return 1.0f;
    return std::clamp(scale, render_scale_floor, 1.0f);
}

float chosen_render_scale() { return chosen_scale; }
void choose_render_scale(float scale) { chosen_scale = clamp_render_scale(scale); }

float next_render_scale(float current, std::span<const double> window_ms, double budget_ms) {
    current = clamp_render_scale(current);
    if (window_ms.empty() || median(window_ms) <= budget_ms) return current;
    // From 1 the steps are 0.875, 0.75, 0.625 and 0.5, where it stays.
    return std::max(render_scale_floor, current - render_scale_step);
}

float RenderScaleGovernor::scale() const { return scale_; }

bool lowering_paid(double median_before_ms, double median_after_ms) {
    return median_after_ms <= 0.95 * median_before_ms;
}

float RenderScaleGovernor::observe(double frame_ms) {
    const float chosen = chosen_render_scale();
    // chosen_ starts at -1, which no clamped choice equals, so the first frame always adopts the
    // player's scale.
    if (chosen != chosen_) {
        chosen_ = chosen;
        scale_ = chosen;
        held_ = false;
        scale_before_step_ = 0.0f;
        window_.clear();
    }
    if (!lowers_ || held_) return scale_;
    window_.push_back(frame_ms);
    const bool trying = scale_before_step_ > 0.0f;
    if (window_.size() < (trying ? trial_frames : window_frames)) return scale_;
    const double now = median(window_);
    window_.clear();
    char line[160];
    if (trying) {
        if (!lowering_paid(median_before_step_, now)) {
            std::snprintf(line, sizeof line, "render scale back to %.3g: at %.3g frames took %.1f ms, no quicker",
                          scale_before_step_, scale_, now);
            log_info(line);
            scale_ = scale_before_step_;
            // No more steps until the player chooses a different scale.
            held_ = true;
        }
        scale_before_step_ = 0.0f;  // a step that paid: the next full window decides the next one
        return scale_;
    }
    // The window is already reduced to its median, so that is passed as a window of one.
    const float next = next_render_scale(scale_, std::span<const double>(&now, 1));
    if (next != scale_) {
        std::snprintf(line, sizeof line, "render scale lowered to %.3g: the median frame took %.1f ms, over the %.1f ms budget",
                      next, now, frame_budget_ms);
        log_info(line);
        scale_before_step_ = scale_;
        median_before_step_ = now;
        scale_ = next;
    }
    return scale_;
}

}  // namespace eng
