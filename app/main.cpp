// marksman: the game. With --headless it runs the same scenes without a window.
#include <cstdio>
#include <string>

#include "headless.h"
#include "windowed.h"
#include "engine/platform/platform.h"
#include "options.h"
#include "replay.h"

int main(int argc, char** argv) {
    AppOptions options;
    std::string error;
    if (!parse_options(argc, argv, options, error)) {
        std::fprintf(stderr, "marksman: %s\n%s", error.c_str(), usage_text());
        return 64;
    }
    // Help and version are answered after the whole line has parsed, so a bad option beside --help
    // still ends with 64.
    if (options.show_help) {
        std::fputs(usage_text(), stdout);
        std::fputs(eng::platform_usage_text(), stdout);
        return 0;
    }
    if (options.show_version) {
        std::printf("marksman %s\n", MM_VERSION);
        return 0;
    }
    std::unique_ptr<eng::InputTape> tape;
    // Loading comes before either loop starts because replay::load overwrites options in place:
    // the seed, scene and step the tape was recorded with replace those of the command line.
    if (!options.replay_file.empty()) {
        tape = std::make_unique<eng::InputTape>();
        if (!replay::load(options.replay_file, *tape, options, error)) {
            std::fprintf(stderr, "marksman: %s\n", error.c_str());
            return 65;
        }
    }
    // Ownership of the tape passes on here, and a null tape means that no recording is played.
    return options.headless ? run_headless(options, std::move(tape)) : run_windowed(options, std::move(tape));
}
