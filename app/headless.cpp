/*
 * Steps a started session without pacing until before_frame reports the end or the frame limit is
 * reached, timing each step, then has the statistics written. It returns 2 when the session cannot
 * start and 3 when the statistics cannot be written.
 */
#include "headless.h"

#include <chrono>

#include "session.h"

int run_headless(const AppOptions& o, std::unique_ptr<eng::InputTape> tape) {
    auto session = start_session(o, true, std::move(tape));
    if (!session) return 2;
    // An hour of game at most, four for a whole campaign.
    const long long hours = o.campaign ? 4 : 1;
    // The count assumes 60 frames a second: 216000 frames for one hour, 864000 for four.
    long long limit = o.frames < 0 ? hours * 60 * 60 * 60 : o.frames;
    session->frame_ms.reserve(static_cast<std::size_t>(std::min(limit, 1LL << 20)));
    for (; session->frames < limit; ++session->frames) {
        if (session->before_frame()) break;
        auto t0 = std::chrono::steady_clock::now();
        session->runner->world().step(session->step_for_frame(o.fixed_dt, true));
        auto t1 = std::chrono::steady_clock::now();
        if (session->frame_ms.size() < (1u << 20))
            session->frame_ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    return finish_session(*session, o) ? 0 : 3;
}
