// Particle systems on game time: bursts, emission, lifetimes, stop, and time scale 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/describe.h"
#include "engine/particles.h"
#include "engine/runner.h"
#include "engine/world.h"

namespace {
struct Particles : ::testing::Test {
    // One step is 0.1 s, so step(n) advances the effects by n / 10 seconds; the numbers in the
    // tests build on this.
    eng::Runner runner{eng::RunnerOptions{.fixed_dt = 0.1f}};
    // The reference is bound by a lambda run at construction, which needs runner declared first.
    // Stopping and clearing give each test an idle, empty system to set up before it calls play.
    eng::ParticleSystem& ps = [this]() -> eng::ParticleSystem& {
        eng::GameObject& o = runner.world().create_object("fx");
        auto& p = o.add_component<eng::ParticleSystem>();
        p.stop();
        p.clear();
        return p;
    }();
};
}  // namespace

TEST_F(Particles, BurstsLiveTheirLifetimeAndMoveForward) {
    ps.emission_rate = 0;
    ps.burst_count = 5;
    ps.start_lifetime = 1.0f;
    ps.start_speed = 10.0f;
    ps.play();
    ASSERT_EQ(ps.particles().size(), 5u);
    runner.step(3);
    // After 0.3 s at speed 10 the particles should be about 3 m out; 2 leaves room for how the
    // first step is counted.
    for (const auto& p : ps.particles()) EXPECT_GT(p.position.z, 2.0f);  // +Z is the object's forward
    // Now 1.3 s have passed, beyond the lifetime of 1 s.
    runner.step(10);
    EXPECT_TRUE(ps.particles().empty());
    EXPECT_FALSE(ps.is_alive());
}

TEST_F(Particles, EmissionFollowsTheRateUntilTheDurationEnds) {
    ps.emission_rate = 20;
    ps.duration = 0.5f;
    ps.start_lifetime = 10.0f;
    ps.play();
    runner.step(5);
    EXPECT_FALSE(ps.is_playing());
    // 20 a second for 0.5 s makes 10, and the long lifetime keeps them all alive.
    EXPECT_NEAR(static_cast<int>(ps.particles().size()), 10, 1);
    // About 10 are still alive, so the second run has room for roughly 2 more before the cap.
    ps.max_particles = 12;
    ps.play();
    runner.step(10);
    EXPECT_LE(ps.particles().size(), 12u);
}

TEST_F(Particles, TimeScaleZeroFreezesThem) {
    ps.burst_count = 3;
    ps.start_lifetime = 0.2f;
    ps.play();
    eng::set_time_scale(0.0f);
    // At normal scale this would be 1 s, five times the lifetime.
    runner.step(10);
    EXPECT_EQ(ps.particles().size(), 3u);
}

TEST_F(Particles, AStartDelayHoldsTheBurstAndTheEmissionBack) {
    ps.burst_count = 4;
    ps.emission_rate = 10;
    ps.duration = 1.0f;
    ps.start_lifetime = 5.0f;
    ps.start_delay = 0.3f;
    ps.play();
    EXPECT_TRUE(ps.particles().empty());
    runner.step(2);
    EXPECT_TRUE(ps.particles().empty()) << "0.2 s: still waiting";
    runner.step(2);
    EXPECT_GE(ps.particles().size(), 4u) << "the burst came after the delay";
    // 1.6 s in all, past the end at 0.3 + 1.0 s. The burst of 4 and 10 emitted give about 14.
    runner.step(12);
    EXPECT_FALSE(ps.is_playing()) << "the duration counts from the end of the delay";
    EXPECT_NEAR(static_cast<int>(ps.particles().size()), 14, 2);
}

// A flash on an object switched on for each shot bursts at each shot; switched off, it is gone.
TEST_F(Particles, PlayingOnAwakeReplaysEachTimeTheObjectIsShown) {
    eng::GameObject& o = runner.world().create_object("flash");
    // Switched off before the component is added, so the settings are in place when the first
    // activation plays it.
    o.set_active(false);
    auto& flash = o.add_component<eng::ParticleSystem>();
    flash.burst_count = 3;
    flash.emission_rate = 0;
    flash.start_lifetime = 0.05f;
    for (int shot = 0; shot < 2; ++shot) {
        SCOPED_TRACE(shot);
        o.set_active(true);
        EXPECT_EQ(flash.particles().size(), 3u);
        runner.step(1);
        EXPECT_TRUE(flash.particles().empty());
        o.set_active(false);
    }
    std::vector<eng::ParticleSystem*> shown;
    runner.world().find_objects_of_type(shown);
    // The search skips components on inactive objects.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), &flash), 0);
}
