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

TEST(RenderScale, AStepPaysOnlyWhenFramesGetNoticeablyQuicker) {
    EXPECT_TRUE(lowering_paid(24.0, 20.0));
    EXPECT_TRUE(lowering_paid(20.0, 19.0));
    EXPECT_FALSE(lowering_paid(20.0, 19.5));
    EXPECT_FALSE(lowering_paid(20.0, 23.0));
}

// Feeds the governor frames of this length (a window that decides a step, unless told); returns its scale after them.
float feed(RenderScaleGovernor& governor, double frame_ms, std::size_t frames = RenderScaleGovernor::window_frames) {
    for (std::size_t i = 0; i < frames; ++i) governor.observe(frame_ms);
    return governor.scale();
}
constexpr std::size_t trial = RenderScaleGovernor::trial_frames;

TEST(RenderScale, TheGovernorStepsDownWhileStepsPayAndSaysSoOncePerChange) {
    reset_statics();
    const int infos = log_count(LogLevel::info);
    RenderScaleGovernor governor;
    for (std::size_t i = 0; i < RenderScaleGovernor::window_frames - 1; ++i) EXPECT_EQ(governor.observe(40.0), 1.0f);
    EXPECT_FLOAT_EQ(governor.observe(40.0), 1.0f - render_scale_step) << "the first slow window";
    EXPECT_EQ(log_count(LogLevel::info), infos + 1);
    // Each step makes frames quicker, still over budget: a short trial shows it paid, a full window takes the
    // next step; down to the floor, then quiet.
    double frame = 40.0;
    for (int step = 0; step < 6; ++step) {
        frame *= 0.9;
        feed(governor, frame, trial);
        feed(governor, frame);
    }
    EXPECT_EQ(governor.scale(), render_scale_floor);
    EXPECT_EQ(log_count(LogLevel::info), infos + 4) << "1 -> 0.875 -> 0.75 -> 0.625 -> 0.5";
    // Quick frames do not raise it again; a new choice of the player's does.
    EXPECT_EQ(feed(governor, 5.0), render_scale_floor);
    choose_render_scale(0.75f);
    EXPECT_EQ(governor.observe(5.0), 0.75f);
    reset_statics();
}

TEST(RenderScale, AStepThatDoesNotPayIsTakenBackAndTheScaleHolds) {
    reset_statics();
    RenderScaleGovernor governor;
    EXPECT_FLOAT_EQ(feed(governor, 30.0), 0.875f);
    const int infos = log_count(LogLevel::info);
    EXPECT_EQ(feed(governor, 29.5, trial), 1.0f) << "the frame's cost lies elsewhere: back to the sharp picture";
    EXPECT_EQ(log_count(LogLevel::info), infos + 1);
    EXPECT_EQ(feed(governor, 30.0), 1.0f) << "and it holds";
    EXPECT_EQ(log_count(LogLevel::info), infos + 1);
    RenderScaleGovernor fixed(false);
    EXPECT_EQ(feed(fixed, 50.0), 1.0f);
    reset_statics();
}

}  // namespace
}  // namespace eng
