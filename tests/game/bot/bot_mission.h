// The bot's mission runs of these tests: the mission scene loaded as the game
// loads it on a phone, with the run's seed, then played by the bot through the
// HUD until its end panel has settled.
#pragma once
#include <cstdint>

#include "engine/platform/platform.h"
#include "engine/runner.h"
#include "game/bot/autoplay_bot.h"
#include "game/mission/game_manager.h"

namespace test {

inline eng::RunnerOptions seeded(std::uint64_t seed) {
    eng::RunnerOptions options;
    options.seed = seed;
    return options;
}

// Loads the mission scene for mission `mission`, on the phone platform.
inline bool load_mission(eng::Runner& r, int mission) {
    eng::platform().set_runtime_platform(eng::RuntimePlatform::android);
    GameManager::level_no = mission;
    return r.load("1");
}

// Steps the world under the bot until its end panel has settled or `max_frames` have
// passed, calling `each_frame()` after every step; answers the frames stepped.
template <class EachFrame>
int play_out(eng::Runner& r, bot::AutoplayBot& player, int max_frames, EachFrame&& each_frame) {
    int frame = 0;
    for (; frame < max_frames && !player.finished(); ++frame) {
        player.before_frame();
        r.step();
        each_frame();
    }
    return frame;
}

inline int play_out(eng::Runner& r, bot::AutoplayBot& player, int max_frames = 60 * 600) {
    return play_out(r, player, max_frames, [] {});
}

}  // namespace test
