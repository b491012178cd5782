// Parses arbitrary bytes as the game's command line: the words between NUL bytes as the
// arguments, and the whole input as the value of --taps. Refused or taken, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "options.h"

namespace {
bool parse(std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    AppOptions options;
    std::string error;
    return parse_options(int(argv.size() - 1), argv.data(), options, error);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> words = {"marksman"};
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\0', start)) != std::string::npos; start = end + 1)
        words.push_back(text.substr(start, end - start));
    words.push_back(text.substr(start));
    parse(words);
    parse({"marksman", "--headless", "--taps", text, "--frames", "10"});
    return 0;
}
