// The marksman binary run headless from a test, its output (both streams) and exit code kept.
#pragma once
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace test {

struct GameRun {
    int exit_code = -1;
    std::string output;
};

// Runs `marksman --headless <args>`; its output goes through dir/out.txt.
inline GameRun run_headless_game(const std::filesystem::path& dir, const std::string& args) {
    const std::filesystem::path out = dir / "out.txt";
    const std::string command = std::string(MM_MARKSMAN_EXE) + " --headless " + args + " > " + out.string() + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(out);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::string(std::istreambuf_iterator<char>(in), {})};
}

}  // namespace test
