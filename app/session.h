// What a headless and a windowed run share: the runner set up from the
// options, the first scene loaded, and the statistics written at the end.
#pragma once
#include <memory>
#include <vector>

#include "engine/input/input_tape.h"
#include "engine/platform/folder_lock.h"
#include "engine/runner.h"
#include "game/bot/autoplay_bot.h"
#include "game/bot/campaign_play.h"
#include "options.h"

struct Session {
    eng::FolderLock folder_lock;  // first, so it is let go after the runner has flushed the store
    std::unique_ptr<eng::Runner> runner;
    std::vector<double> frame_ms;
    long long frames = 0;
    std::unique_ptr<bot::AutoplayBot> bot;  // with --autoplay
    std::unique_ptr<bot::CampaignPlay> campaign;  // with --autoplay --campaign C
    std::vector<ScriptedTap> taps;          // with --taps
    std::unique_ptr<eng::InputTape> recording;  // with --record, or a bot run with --stats
    std::unique_ptr<eng::InputTape> replaying;  // with --replay
    std::size_t replay_next = 0;

    // The frame's step: recorded when recording a run that is not at a fixed rate, the
    // recorded one when replaying.
    float step_for_frame(float dt, bool fixed);
    void feed_replay();

    // Queues the coming frame's scripted taps and the bot's input; true once the run can end.
    bool before_frame();
};

// Takes the data folder, builds the runner and loads the first scene; null (with the reason
// logged) when it cannot start, as when another game is running with the same data folder.
// With --replay, `options` are those the tape was recorded with and `tape` is the tape.
std::unique_ptr<Session> start_session(const AppOptions& options, bool headless,
                                       std::unique_ptr<eng::InputTape> tape = nullptr);
// Writes --stats if asked; false when the file could not be written.
bool finish_session(Session& session, const AppOptions& options);
