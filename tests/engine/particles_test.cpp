// Particle systems on game time: bursts, emission, lifetimes, stop, and time scale 0.
#include <gtest/gtest.h>

#include "engine/describe.h"
#include "engine/particles.h"
#include "engine/runner.h"

namespace {
struct Particles : ::testing::Test {
    eng::Runner runner{eng::RunnerOptions{.fixed_dt = 0.1f}};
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
    for (const auto& p : ps.particles()) EXPECT_GT(p.position.z, 2.0f);  // +Z is the object's forward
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
    EXPECT_NEAR(static_cast<int>(ps.particles().size()), 10, 1);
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
    runner.step(10);
    EXPECT_EQ(ps.particles().size(), 3u);
}
