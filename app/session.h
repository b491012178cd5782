// What a headless and a windowed run share: the runner set up from the
// options, the first scene loaded, and the statistics written at the end.
#pragma once
#include <memory>
#include <vector>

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

    // Queues the coming frame's scripted taps and the bot's input; true once the run can end.
    bool before_frame();
};

// Takes the data folder, builds the runner and loads the first scene; null (with the reason
// logged) when it cannot start, as when another game is running with the same data folder.
std::unique_ptr<Session> start_session(const AppOptions& options, bool headless);
// Writes --stats if asked; false when the file could not be written.
bool finish_session(Session& session, const AppOptions& options);
