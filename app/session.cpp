/*
 * Sets up a run, feeds it input frame by frame and reports on it at the end. start_session
 * prepares the store, the recording or replay, the platform and the first scene, in that order.
 * The loop then calls before_frame, takes the step length from step_for_frame, steps the world and
 * raises frames; finish_session comes last. Session::frames ties these together: recorded events
 * are stamped with it, and taps, replayed events and replayed steps are looked up by it, so it
 * must rise once per frame, after the step.
 */
#include "session.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/store.h"
#include "engine/render_scale.h"
#include "game/common/living_soldiers.h"
#include "game/common/run_state.h"
#include "game/state/stored_keys.h"
#include "game_glue.h"
#include "replay.h"

namespace {
double mean(const std::vector<double>& v) {
    if (v.empty()) return 0.0;
    double s = 0.0;
    for (double x : v) s += x;
    return s / static_cast<double>(v.size());
}

nlohmann::json missions_json(const std::vector<bot::MissionResult>& missions) {
    nlohmann::json list = nlohmann::json::array();
    for (const bot::MissionResult& m : missions)
        list.push_back({{"mission", m.mission}, {"outcome", m.outcome}, {"tries", m.tries}, {"kills", m.kills},
                        {"coins", m.coins}, {"bought", m.bought}});
    return list;
}

// Takes a copy because nth_element reorders its input. Adding 0.5 rounds to the nearest index: 100
// samples give 0.99 * 99 + 0.5 = 98.51, so index 98, the second largest.
double p99(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::size_t k = static_cast<std::size_t>(0.99 * static_cast<double>(v.size() - 1) + 0.5);
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
}
// Two games on one data folder would each write their own idea of the coins over the other's.
bool lock_data_folder(eng::FolderLock& lock, const std::filesystem::path& folder) {
    std::string why;
    // Only a folder held by another game stops the start; where locking itself does not work, the
    // run goes on without the lock.
    switch (lock.lock(folder, why)) {
        case eng::FolderLock::Result::held: return true;
        case eng::FolderLock::Result::taken:
            eng::log_error("cannot start: the game is already running with the data folder '" + folder.string() +
                           "' (" + why + "); close it first, or give this one another --data-dir");
            return false;
        case eng::FolderLock::Result::unavailable:
            eng::log_warning("the data folder '" + folder.string() + "' cannot be locked (" + why +
                             "); a second game started on it would not be refused");
            return true;
    }
    return true;
}
}  // namespace

std::unique_ptr<Session> start_session(const AppOptions& o, bool headless, std::unique_ptr<eng::InputTape> tape) {
    auto s = std::make_unique<Session>();
    eng::RunnerOptions ro;
    // A replay plays on a copy of its store in a fresh folder: the player's own is never touched.
    if (!tape) {
        ro.data_dir = o.data_dir.empty() ? default_data_dir() : o.data_dir;
        // Taken before a Runner is built on the folder, so a second game is turned away before it
        // has a store there.
        if (!lock_data_folder(s->folder_lock, ro.data_dir)) return nullptr;
    }
    ro.seed = o.seed;
    ro.fixed_dt = o.fixed_dt;
    ro.quiet = false;
    s->runner = std::make_unique<eng::Runner>(ro);
    if (tape) {
        // Must come before the scene loads, so that the scene starts from the recorded run's
        // values.
        replay::seed_store(s->runner->store(), tape->run);
        eng::input().set_muted(true);
        s->replaying = std::move(tape);
    } else if (!o.record_file.empty() || (o.autoplay && !o.stats_file.empty())) {
        s->recording = std::make_unique<eng::InputTape>();
        s->recording->version = MM_VERSION;
        // Taken now, before the scene and the bot can change the store, since a replay has to
        // start from these values.
        s->recording->run = replay::describe_run(o, s->runner->store());
        eng::InputTape* rec = s->recording.get();
        Session* session = s.get();
        // The captured pointers stay good after the return, as moving the unique_ptr does not move
        // the Session or its tape. Each event gets the frame count at the moment it arrives.
        eng::input().set_recorder([rec, session](const eng::Input::Recorded& e) {
            rec->events.push_back({session->frames, e});
        });
    }
    eng::input().set_screen_size(o.width, o.height);
    eng::Platform& p = eng::platform();
    p.set_headless(headless);
    // Played as the phone game by default, so every touch path is reachable; --platform overrides.
    p.set_runtime_platform(eng::RuntimePlatform::android);
    eng::apply_platform_options(p, o.platform);
    // The 3D resolution the player chose on the settings page, from the first frame on.
    eng::choose_render_scale(keys::get(s->runner->store(), keys::render_scale, keys::render_scale.initial));
    std::string scene = o.scene;
    // An explicit --scene wins: --mission 7 alone loads the mission scene, while beside --scene it
    // just selects mission 7 before that scene loads.
    if (o.mission) {
        glue::select_mission(*o.mission);
        if (scene.empty()) scene = glue::mission_scene();
    }
    if (scene.empty()) scene = glue::first_scene();
    if (!s->runner->load(scene)) {
        eng::log_error("cannot start: scene \"" + scene + "\" did not load");
        return nullptr;
    }
    if (o.autoplay && o.campaign)
        s->campaign = std::make_unique<bot::CampaignPlay>(*o.campaign, keys::get(s->runner->store(), keys::levels_unlocked));
    else if (o.autoplay)
        s->bot = std::make_unique<bot::AutoplayBot>();
    s->taps = o.taps;
    return s;
}

float Session::step_for_frame(float dt, bool fixed) {
    if (replaying) {
        const auto i = static_cast<std::size_t>(frames);
        // A tape without steps, as a fixed-rate recording leaves it, falls back to dt; otherwise
        // the recorded length is used, so that the world advances as it did then.
        return i < replaying->steps.size() ? replaying->steps[i] : dt;
    }
    if (recording && !fixed) recording->steps.push_back(dt);
    return dt;
}

// The recorded input of this frame, queued as it was.
void Session::feed_replay() {
    // replay_next moves only forward, so the events must be in frame order and this must run on
    // each frame. With events at frames 3, 3 and 7, frame 3 queues two and the third waits for
    // frame 7.
    const std::vector<eng::InputTape::Entry>& events = replaying->events;
    for (; replay_next < events.size() && events[replay_next].frame == frames; ++replay_next)
        eng::input().replay(events[replay_next].event);
}

bool Session::before_frame() {
    constexpr int tap_finger = 21;
    if (replaying && frames >= replaying->frames) return true;
    for (const ScriptedTap& t : taps) {
        // A tap at frame 10 is pressed before step 10 and released before step 11, so the finger
        // is down for one step.
        if (t.frame == frames) eng::input().press_finger(tap_finger, {t.x, t.y});
        if (t.frame + 1 == frames) eng::input().release_finger(tap_finger);
    }
    // A replay's bot still keeps its report, but its input is muted: the tape's plays instead.
    bool done = false;
    if (campaign) {
        campaign->before_frame();
        done = campaign->finished();
    } else if (bot) {
        bot->before_frame();
        done = bot->finished();
    }
    if (replaying) feed_replay();
    return done;
}

namespace {

// A bot run that was not won leaves its recording beside its statistics, so the fault can be watched.
bool bot_run_failed(const Session& s) {
    if (s.bot) return s.bot->report().outcome != "won";
    // A campaign cut short by the frame limit counts as failed even if the missions played so far
    // were won.
    if (s.campaign) return !s.campaign->finished() || s.campaign->report().missions_won < s.campaign->report().missions_played;
    return false;
}

void keep_recording(Session& s, const AppOptions& o) {
    if (!s.recording) return;
    // The length is known only now; on playback before_frame ends the run at this count.
    s.recording->frames = s.frames;
    if (!o.record_file.empty()) replay::save(o.record_file, *s.recording);
    else if (!o.stats_file.empty() && bot_run_failed(s)) replay::save(o.stats_file + ".replay", *s.recording);
}

}  // namespace

bool finish_session(Session& s, const AppOptions& o) {
    eng::World& w = s.runner->world();
    // Flushed ahead of the early return, so the store is written without --stats too.
    w.store().flush();
    keep_recording(s, o);
    if (o.stats_file.empty()) return true;
    nlohmann::json j;
    j["frames"] = s.frames;
    j["sim_seconds"] = w.time().time;
    j["frame_ms_mean"] = mean(s.frame_ms);
    j["frame_ms_p99"] = p99(s.frame_ms);
    j["frame_ms_max"] = s.frame_ms.empty() ? 0.0 : *std::max_element(s.frame_ms.begin(), s.frame_ms.end());
    j["scene"] = w.active_scene();
    j["mission"] = glue::selected_mission();  // the mission played: out-of-range numbers play mission 1
    j["environment"] = glue::mission_environment();
    // Left out outside a mission rather than written as 0, because 0 is a real mode, the one in
    // which pause_mission acts.
    if (auto mode = glue::mission_mode()) j["mode"] = *mode;
    j["enemies_alive"] = common::soldiers_alive();  // soldiers of both families still standing
    j["helis_destroyed"] = run::heli_destroyed;      // the mission's vehicle counters, as paid for
    j["humvees_destroyed"] = run::humvee_destroyed;
    j["warnings"] = eng::log_count(eng::LogLevel::warning);
    j["errors"] = eng::log_count(eng::LogLevel::error);
    if (s.bot) {
        const bot::Report r = s.bot->report();
        j["outcome"] = r.outcome;
        j["kills"] = r.kills;
        j["head_shots"] = r.head_shots;
        j["coins_paid"] = r.coins_paid;
        j["golden_shots"] = r.golden_shots;
    }
    if (s.campaign) {
        const bot::CampaignReport& r = s.campaign->report();
        j["campaign"] = r.campaign;
        j["missions_played"] = r.missions_played;
        j["missions_won"] = r.missions_won;
        j["missions"] = missions_json(r.missions);
        if (!r.prelude.empty()) j["prelude"] = missions_json(r.prelude);  // campaign 1, played to open campaign 2
        j["total_coins"] = w.store().get_int("total_coins");
    }
    std::ofstream out(o.stats_file);
    out << j.dump(2) << "\n";
    if (!out) eng::log_error("cannot write stats to " + o.stats_file);
    // A failed open shows here as well as a failed write; run_headless turns false into exit code
    // 3.
    return static_cast<bool>(out);
}
