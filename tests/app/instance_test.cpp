// A second game on a data folder that a running game holds says so and exits with an error,
// leaving the store alone; once the folder is free the game starts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sys/wait.h>

#include "engine/platform/folder_lock.h"
#include "game_run.h"

namespace fs = std::filesystem;

namespace {

using test::GameRun;

GameRun run_game(const fs::path& dir) {
    return test::run_headless_game(dir, "--mission 1 --frames 2 --data-dir " + (dir / "data").string());
}

TEST(Instance, ASecondGameOnTheSameDataFolderIsRefused) {
    const fs::path dir = fs::temp_directory_path() / ("marksman-instance-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    eng::FolderLock running;  // stands for the game already running
    std::string why;
    ASSERT_EQ(running.lock(dir / "data", why), eng::FolderLock::Result::held) << why;

    const GameRun refused = run_game(dir);
    EXPECT_NE(refused.exit_code, 0);
    EXPECT_NE(refused.output.find("the game is already running with the data folder '" + (dir / "data").string() + "'"),
              std::string::npos)
        << refused.output;
    EXPECT_FALSE(fs::exists(dir / "data" / "store.db")) << "the refused game never touches the store";

    running.release();
    const GameRun started = run_game(dir);
    EXPECT_EQ(started.exit_code, 0) << started.output;
    EXPECT_TRUE(fs::exists(dir / "data" / "store.db"));
    fs::remove_all(dir);
}

}  // namespace
