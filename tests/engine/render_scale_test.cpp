// The 3D pass's render scale: the player's choice kept in range, and the rule that steps it down while
// frames run over budget (never below the floor, never for a lone hitch).
#include "engine/render_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/statics.h"

namespace eng {
namespace {

TEST(RenderScale, ChoicesAreKeptBetweenTheFloorAndFullSize) {
    reset_statics();
    EXPECT_EQ(chosen_render_scale(), 1.0f);
    struct Case {
        float chosen, kept;
    };
    for (Case c : {Case{0.75f, 0.75f}, Case{0.1f, render_scale_floor}, Case{1.5f, 1.0f}, Case{-1.0f, render_scale_floor},
                   Case{std::nanf(""), 1.0f}}) {
        choose_render_scale(c.chosen);
        EXPECT_EQ(chosen_render_scale(), c.kept) << c.chosen;
    }
    reset_statics();
    EXPECT_EQ(chosen_render_scale(), 1.0f);
}

TEST(RenderScale, StepsDownWhileTheMedianFrameRunsOverBudget) {
    struct Case {
        std::string what;
        float current;
        std::vector<double> window;
        float next;
    };
    const std::vector<Case> cases = {
        {"within budget", 1.0f, {12, 14, 15, 13, 16}, 1.0f},
        {"over budget", 1.0f, {20, 22, 19, 25, 21}, 1.0f - render_scale_step},
        {"one loading hitch among quick frames", 1.0f, {12, 13, 400, 12, 14}, 1.0f},
        {"just over, most of the time", 0.75f, {17, 17, 16, 18, 17}, 0.75f - render_scale_step},
        {"at the floor already", render_scale_floor, {40, 40, 40}, render_scale_floor},
        {"a step would pass the floor", 0.55f, {40, 40, 40}, render_scale_floor},
        {"no frames yet", 1.0f, {}, 1.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(next_render_scale(c.current, c.window), c.next) << c.what;
}

TEST(RenderScale, TheGovernorLowersOncePerSlowWindowSaysSoAndStartsOverOnANewChoice) {
    reset_statics();
    const long long infos = log_count(LogLevel::info);
    RenderScaleGovernor governor;
    for (std::size_t i = 0; i < RenderScaleGovernor::window_frames - 1; ++i) EXPECT_EQ(governor.observe(30.0), 1.0f);
    EXPECT_FLOAT_EQ(governor.observe(30.0), 1.0f - render_scale_step);
    EXPECT_EQ(log_count(LogLevel::info), infos + 1) << "one line for the change";
    for (int window = 0; window < 10; ++window)
        for (std::size_t i = 0; i < RenderScaleGovernor::window_frames; ++i) governor.observe(30.0);
    EXPECT_EQ(governor.scale(), render_scale_floor);
    EXPECT_EQ(log_count(LogLevel::info), infos + 4) << "1 -> 0.875 -> 0.75 -> 0.625 -> 0.5, then quiet";
    // Quick frames do not raise it again; a new choice of the player's does.
    for (std::size_t i = 0; i < RenderScaleGovernor::window_frames; ++i) governor.observe(5.0);
    EXPECT_EQ(governor.scale(), render_scale_floor);
    choose_render_scale(0.75f);
    EXPECT_EQ(governor.observe(5.0), 0.75f);
    reset_statics();
}

}  // namespace
}  // namespace eng
