// The clip player ("Animation"): clips from scene fields and clip list files,
// play and stop, cross-fade weights, wrap modes, speed, events, time scale.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/clip_player.h"
#include "engine/describe.h"
#include "engine/runner.h"
#include "engine/scene_loader.h"

namespace {

// Plays the clips of a door prefab built from inline JSON and checks time, weight, playing state
// and events after whole frames of a sixteenth of a second. SetUp parses and instantiates the
// prefab, then keeps pointers to its Animation and to the Door beside it, which records each event
// it is sent. Tests start clips by call, message or default field, step the runner and compare
// with exact values.
constexpr float dt = 1.0f / 16.0f;

// Stands beside the Animation on one object and notes each event in order of arrival, so a test
// can compare the whole sequence.
class Door : public eng::Component {
public:
    static void describe(eng::Describe<Door>& d) {
        d.method<&Door::half>("Half");
        d.method<&Door::opened>("Opened");
        d.method<&Door::tick>("Tick");
    }
    void half() { calls.push_back("Half"); }
    void opened() { calls.push_back("Opened"); }
    void tick(int n) { calls.push_back("Tick " + std::to_string(n)); }
    std::vector<std::string> calls;
};
// The prefab below asks for the component by this name, not by its class name.
MM_COMPONENT_NAMED(Door, "AnimTestDoor")

eng::RunnerOptions options() {
    eng::RunnerOptions o;
    o.asset_dir = MM_TEST_DIR "/fixtures";
    o.fixed_dt = dt;
    return o;
}

// The events of open are written latest first, yet the tests expect Half before Opened, so the
// order in the data must not matter. The library field adds a fourth clip to the three listed
// here.
const char* door_prefab = R"({"name": "Door", "components": [
    {"type": "AnimTestDoor"},
    {"type": "Animation", "fields": {
        "library": "animation:door",
        "clips": [
            {"name": "open", "length": 1, "wrap": "once",
             "events": [{"time": 1, "method": "Opened"}, {"time": 0.5, "method": "Half"}]},
            {"name": "spin", "length": 0.5, "wrap": "loop", "events": [{"time": 0, "method": "Tick", "arg": 1}]},
            {"name": "hold", "length": 0.5, "wrap": "clamp_forever"}]}}]})";

struct ClipPlayer : ::testing::Test {
    eng::Runner runner{options()};
    eng::Animation* anim = nullptr;
    Door* door = nullptr;

    void SetUp() override {
        eng::PrefabRef p = eng::parse_prefab(runner.world(), door_prefab, "door.json", "door");
        // A fatal failure in SetUp makes the framework skip the test body, so the null pointers
        // are not used.
        ASSERT_TRUE(p);
        eng::GameObject* o = runner.world().instantiate(p);
        anim = o->get_component<eng::Animation>();
        door = o->get_component<Door>();
    }
    void run(double seconds) { runner.step(static_cast<int>(std::lround(seconds / dt))); }
    // Time counted in clip lengths: 0.25 s into the 0.5 s spin reads 0.5.
    float normalized(const char* clip) { return anim->state(clip).normalized_time; }
};

TEST_F(ClipPlayer, PlayStopsTheOthersAndStopRewinds) {
    anim->play("spin");
    run(0.25);
    anim->play("open");
    EXPECT_TRUE(anim->is_playing("open"));
    EXPECT_FALSE(anim->is_playing("spin"));
    // Starting another clip does more than pause this one: its time goes back to 0.
    EXPECT_FLOAT_EQ(anim->state("spin").time, 0.0f);
    EXPECT_FLOAT_EQ(anim->state("open").weight, 1.0f);

    run(0.25);
    anim->play("open");  // already playing: goes on
    EXPECT_FLOAT_EQ(normalized("open"), 0.25f);
    anim->stop("open");
    EXPECT_FALSE(anim->is_playing());
    EXPECT_FLOAT_EQ(normalized("open"), 0.0f);
}

TEST_F(ClipPlayer, AOnceClipStopsAtItsEndAndKeepsReportingTheEndUntilPlayedAgain) {
    anim->play("open");
    // Fifteen frames reach 0.9375 s of a 1 s clip; the next one lands on its end.
    run(0.9375);
    EXPECT_TRUE(anim->is_playing("open"));
    runner.step(1);
    EXPECT_FALSE(anim->is_playing("open"));
    EXPECT_FALSE(anim->is_playing());
    EXPECT_GE(normalized("open"), 1.0f);
    run(1.0);
    EXPECT_GE(normalized("open"), 1.0f);
    // The extra second after the end brought no repeated events.
    EXPECT_EQ(door->calls, (std::vector<std::string>{"Half", "Opened"}));

    // Unlike a clip cut off while playing, one that ran to its end is not rewound by this; only
    // playing it again does that.
    anim->play("spin");  // playing another clip leaves the finished one's time alone
    EXPECT_GE(normalized("open"), 1.0f);
    anim->play("open");
    EXPECT_FLOAT_EQ(normalized("open"), 0.0f);
    EXPECT_TRUE(anim->is_playing("open"));
}

TEST_F(ClipPlayer, LoopsCountPassesFiringTheirEventOnEachWhileClampForeverHoldsTheEnd) {
    anim->play("spin");
    run(1.25);
    EXPECT_TRUE(anim->is_playing("spin"));
    // 1.25 s over a length of 0.5 s is 2.5 passes, and the event at time 0 fired at the start of
    // each of the three.
    EXPECT_FLOAT_EQ(normalized("spin"), 2.5f);
    EXPECT_EQ(door->calls, (std::vector<std::string>{"Tick 1", "Tick 1", "Tick 1"}));

    anim->play("hold");
    run(1.0);
    EXPECT_TRUE(anim->is_playing("hold"));
    // Time keeps counting, 1 s over 0.5 s, and the clip still counts as playing although its end
    // was reached halfway.
    EXPECT_FLOAT_EQ(normalized("hold"), 2.0f);
}

TEST_F(ClipPlayer, SpeedTwoFinishesInHalfTheTime) {
    anim->set_speed("open", 2.0f);
    anim->play("open");
    run(0.4375);
    EXPECT_TRUE(anim->is_playing("open"));
    // Time is measured in the clip's own seconds: seven frames at double speed give 0.875, and the
    // eighth reaches 1.
    EXPECT_FLOAT_EQ(anim->state("open").time, 0.875f);
    runner.step(1);
    EXPECT_FALSE(anim->is_playing("open"));
    EXPECT_FLOAT_EQ(anim->state("open").speed, 2.0f);
    EXPECT_EQ(door->calls, (std::vector<std::string>{"Half", "Opened"}));
}

TEST_F(ClipPlayer, CrossFadeMovesWeightsOverItsDurationAndStopsTheOthersWhenAsked) {
    anim->play("spin");
    anim->cross_fade("open", 0.25f);
    EXPECT_FLOAT_EQ(anim->state("open").weight, 0.0f);
    run(0.125);
    EXPECT_FLOAT_EQ(anim->state("open").weight, 0.5f);
    EXPECT_FLOAT_EQ(anim->state("spin").weight, 0.5f);
    EXPECT_TRUE(anim->is_playing("spin"));
    run(0.125);
    EXPECT_FLOAT_EQ(anim->state("open").weight, 1.0f);
    // The clip faded out keeps playing through the blend and stops only when the fade completes.
    EXPECT_FALSE(anim->is_playing("spin"));
    EXPECT_FLOAT_EQ(anim->state("spin").weight, 0.0f);

    // Passing false leaves the others alone: open keeps its full weight, so the weights may add up
    // to more than 1.
    anim->cross_fade("hold", 0.25f, false);
    run(0.25);
    EXPECT_FLOAT_EQ(anim->state("hold").weight, 1.0f);
    EXPECT_FLOAT_EQ(anim->state("open").weight, 1.0f);
    EXPECT_TRUE(anim->is_playing("open"));
}

TEST_F(ClipPlayer, TimeScaleZeroFreezesClipsAndFades) {
    anim->play("spin");
    anim->cross_fade("open", 0.25f);
    runner.step(1);
    eng::set_time_scale(0.0f);
    // A copy taken after one frame, so the fade is partly done and there is something to hold
    // still.
    const eng::ClipStateInfo before = anim->state("open");
    run(1.0);
    EXPECT_FLOAT_EQ(anim->state("open").time, before.time);
    EXPECT_FLOAT_EQ(anim->state("open").weight, before.weight);
    // The only tick comes from the frame before the freeze.
    EXPECT_EQ(door->calls, (std::vector<std::string>{"Tick 1"}));
}

TEST_F(ClipPlayer, ClipsComeFromTheListFileAndPlayByMessage) {
    // Three clips from the prefab's own list and one, swing, from the library file.
    EXPECT_EQ(anim->clip_count(), 4);
    eng::send_message(anim->game_object(), "PlayAnimation", "swing");
    EXPECT_TRUE(anim->is_playing("swing"));
    EXPECT_FLOAT_EQ(anim->state("swing").length, 2.0f);
    run(2.0);
    EXPECT_EQ(door->calls, (std::vector<std::string>{"Opened"}));
    eng::send_message(anim->game_object(), "StopAnimation");
    EXPECT_FALSE(anim->is_playing());
}

TEST_F(ClipPlayer, UnknownClipsWarnOnceAndChangeNothing) {
    anim->play("spin");
    EXPECT_FALSE(anim->play("slam"));
    EXPECT_FALSE(anim->cross_fade("slam", 0.2f));
    EXPECT_TRUE(anim->is_playing("spin"));
    // Two different calls with the same unknown name share one warning.
    EXPECT_EQ(runner.log().count_containing("no clip \"slam\""), 1);
    // Asking about an unknown clip gives an empty record and not a failure.
    EXPECT_TRUE(anim->state("slam").name.empty());
}

TEST_F(ClipPlayer, TheDefaultClipPlaysWhenEnabled) {
    eng::PrefabRef p = eng::parse_prefab(runner.world(), R"({"name": "Fan", "components": [{"type": "Animation",
        "fields": {"clip": "turn", "clips": [{"name": "turn", "length": 1, "wrap": "loop"}]}}]})", "fan.json", "fan");
    ASSERT_TRUE(p);
    auto* fan = runner.world().instantiate(p)->get_component<eng::Animation>();
    // No play call and no frame were needed: the clip field alone started it.
    EXPECT_TRUE(fan->is_playing("turn"));
}

TEST_F(ClipPlayer, ABadClipInASceneIsRefusedByTheLoaderWithItsPath) {
    EXPECT_FALSE(eng::parse_prefab(runner.world(), R"({"name": "Fan", "components": [{"type": "Animation",
        "fields": {"clips": [{"name": "turn", "wrap": "sometimes"}]}}]})", "fan.json", "fan"));
    // The path leads to the exact field by component and clip index, and the whole prefab is
    // refused because of it.
    EXPECT_TRUE(runner.log().contains("fan.json: /components/0/fields/clips/0/wrap: expected once, loop or clamp_forever"));
}

}  // namespace
