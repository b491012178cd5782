// Replays: a recorded run played back ends with the recorded run's statistics, with and
// without the bot; a replay of another version, or a damaged one, is refused with a reason;
// a bot run that was not won leaves its recording beside its statistics.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "engine/input/input_tape.h"
#include "game_run.h"

namespace fs = std::filesystem;

namespace {

// A folder for one test, emptied before use and removed at the end. The process id and the test's
// name keep tests running at the same time apart. It can only be made inside a running test, since
// the name comes from current_test_info.
struct Folder {
    fs::path dir = fs::temp_directory_path() /
                   ("marksman-replay-" + std::to_string(getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Folder() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Folder() { fs::remove_all(dir); }
};

using test::GameRun;

// Each run overwrites out.txt in dir, so an earlier run's output survives only in its returned
// GameRun.
GameRun game(const fs::path& dir, const std::string& args) { return test::run_headless_game(dir, args); }

// Reads a statistics file without the three frame timings, which can differ between runs of the
// same input. Parsing does not throw: a missing or broken file gives a value that is not an
// object, which callers can check.
nlohmann::json stats(const fs::path& file) {
    std::ifstream in(file);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_object())
        for (const char* timing : {"frame_ms_mean", "frame_ms_p99", "frame_ms_max"}) j.erase(timing);
    return j;
}

TEST(Replay, APlayedBackRunEndsWithTheRecordedStatistics) {
    struct Case {
        const char* name;
        const char* args;
    };
    // The taps stand in single quotes because the command goes through a shell, where a bare ';'
    // would end it.
    const Case cases[] = {
        {"the bot plays", "--autoplay --mission 3 --seed 2 --frames 36000"},
        {"scripted taps, no bot", "--mission 5 --seed 3 --frames 900 --taps '5:640,330;400:200,400;401:260,420'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew in each round: the destructor removes the first case's folder before the
        // second case uses the same path.
        Folder f;
        const fs::path tape = f.dir / "run.replay";
        const std::string data = " --data-dir " + (f.dir / "data").string();
        ASSERT_EQ(game(f.dir, std::string(c.args) + data + " --stats " + (f.dir / "a.json").string() + " --record " +
                                  tape.string()).exit_code, 0);
        // The playback gets only the tape and a statistics path, so the mission, the seed and the
        // taps have to come from the tape.
        const GameRun back = game(f.dir, "--replay " + tape.string() + " --stats " + (f.dir / "b.json").string());
        ASSERT_EQ(back.exit_code, 0) << back.output;
        const nlohmann::json a = stats(f.dir / "a.json"), b = stats(f.dir / "b.json");
        // Checked before comparing, so that two unreadable files cannot pass for equal statistics.
        // The frame count below does the same for two runs that played nothing.
        ASSERT_TRUE(a.is_object() && b.is_object());
        EXPECT_EQ(a, b);
        EXPECT_GT(a.value("frames", 0), 0);
    }
}

// --frames stops a playback early, at the same state as the recorded run had at that frame.
TEST(Replay, FramesStopsThePlaybackWhereTheRunWasThen) {
    Folder f;
    const std::string run = "--mission 5 --seed 3 --taps '5:640,330;400:200,400;401:260,420'";
    const fs::path tape = f.dir / "run.replay";
    ASSERT_EQ(game(f.dir, run + " --frames 900 --data-dir " + (f.dir / "a").string() + " --record " + tape.string())
                  .exit_code, 0);
    // The same run without a tape, stopped at 450 of the 900 frames, gives the statistics to
    // expect. It has its own data folder, so nothing stored by the first run can change it.
    ASSERT_EQ(game(f.dir, run + " --frames 450 --data-dir " + (f.dir / "b").string() + " --stats " +
                              (f.dir / "direct.json").string()).exit_code, 0);
    const GameRun back = game(f.dir, "--replay " + tape.string() + " --frames 450 --stats " + (f.dir / "back.json").string());
    ASSERT_EQ(back.exit_code, 0) << back.output;
    const nlohmann::json direct = stats(f.dir / "direct.json"), played = stats(f.dir / "back.json");
    EXPECT_EQ(played.value("frames", 0), 450);
    EXPECT_EQ(direct, played);
}

// Starts from a tape the game has just recorded and changes only its version, so the first refusal
// can come from nothing else.
TEST(Replay, AnotherVersionsOrADamagedReplayIsRefused) {
    Folder f;
    const fs::path tape = f.dir / "run.replay";
    ASSERT_EQ(game(f.dir, "--mission 1 --frames 30 --data-dir " + (f.dir / "data").string() + " --record " +
                              tape.string()).exit_code, 0);
    std::ifstream in(tape);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(j.is_object());
    j["version"] = "0.0.1";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // game opens it.
    std::ofstream(f.dir / "old.replay") << j.dump();
    GameRun old = game(f.dir, "--replay " + (f.dir / "old.replay").string());
    EXPECT_NE(old.exit_code, 0);
    EXPECT_NE(old.output.find("was recorded by version 0.0.1 of the game"), std::string::npos) << old.output;
    // The event's first number, 5, lies beyond the 2 frames the tape claims.
    std::ofstream(f.dir / "bad.replay") << R"({"marksman_replay": 1, "version": "x", "frames": 2, "events": [[5, 0, 1, 0, 0, true]]})";
    GameRun bad = game(f.dir, "--replay " + (f.dir / "bad.replay").string());
    EXPECT_NE(bad.exit_code, 0);
    EXPECT_NE(bad.output.find("is refused"), std::string::npos) << bad.output;
}

// Neither run asks for --record. The recording is looked for under the statistics path with
// ".replay" added.
TEST(Replay, ABotRunThatIsNotWonLeavesItsRecordingBesideItsStatistics) {
    Folder f;
    const std::string data = " --data-dir " + (f.dir / "data").string();
    // Stopped after 60 frames: not won.
    ASSERT_EQ(game(f.dir, "--autoplay --mission 1 --frames 60" + data + " --stats " + (f.dir / "s.json").string())
                  .exit_code, 0);
    EXPECT_TRUE(fs::exists(f.dir / "s.json.replay"));
    ASSERT_EQ(game(f.dir, "--autoplay --mission 1 --frames 36000" + data + " --stats " + (f.dir / "won.json").string())
                  .exit_code, 0);
    // Shows that 36000 frames were enough to win; without this, the missing recording below would
    // prove nothing.
    EXPECT_EQ(stats(f.dir / "won.json").value("outcome", ""), "won");
    EXPECT_FALSE(fs::exists(f.dir / "won.json.replay"));
}

// Writes a tape to text and reads it back, then tries texts with one or more faults. Among them
// are 2e107, far above the largest float of about 3.4e38, an event at 1 followed by one at 0, an
// event kind of 77, and a single step for 2 frames.
TEST(InputTapes, TheReaderTakesItsOwnTextAndRefusesBrokenOnes) {
    eng::InputTape t;
    t.version = "1.2.3";
    t.frames = 3;
    t.events = {{0, {0, 7, {10.0f, 20.0f}, true}}, {2, {eng::Input::clear_kind, 0, {0.0f, 0.0f}, true}}};
    eng::InputTape back;
    std::string why;
    ASSERT_TRUE(eng::tape_from_text(eng::tape_to_text(t), back, why)) << why;
    EXPECT_EQ(back.version, "1.2.3");
    // Ends the test on a wrong count, since the lines below index both events.
    ASSERT_EQ(back.events.size(), 2u);
    EXPECT_EQ(back.events[0].event.id, 7);
    EXPECT_EQ(back.events[1].event.kind, eng::Input::clear_kind);
    for (const char* broken : {"", "[]", R"({"marksman_replay": 2})", R"({"marksman_replay": [], "events": []})",
                               R"({"marksman_replay": 1, "version": "v"})",
                               R"({"marksman_replay": 1, "version": "v", "frames": 999999999999})",
                               R"({"marksman_replay": 1, "version": "v", "frames": 2, "events": [[0, 0, 0, 2e107, 0, true]]})",
                               R"({"marksman_replay": 1, "version": "v", "frames": 2, "events": [[1, 0, 0, 0, 0, true], [0, 0, 0, 0, 0, true]]})",
                               R"({"marksman_replay": 1, "version": "v", "frames": 2, "events": [[0, 77, 0, 0, 0, true]]})",
                               R"({"marksman_replay": 1, "version": "v", "frames": 2, "steps": [0.1]})"}) {
        SCOPED_TRACE(broken);
        EXPECT_FALSE(eng::tape_from_text(broken, back, why));
    }
}

}  // namespace
