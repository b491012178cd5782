// The command line of the marksman binary: window size and render scale, their defaults and refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"

namespace {

struct Parsed {
    bool ok = false;
    AppOptions options;
    std::string error;
};

// Puts a program name in front, as argv[0] is in a real call. The pointers are taken after that
// insert, which may move the strings, and args stays alive until parsing is done.
Parsed parse(std::vector<std::string> args) {
    args.insert(args.begin(), "marksman");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    Parsed p;
    p.ok = parse_options(static_cast<int>(argv.size()), argv.data(), p.options, p.error);
    return p;
}

// The ASSERTs end the test when parsing fails, so values are not compared after a refusal.
TEST(Options, WindowSizeDefaultsAndIsTakenFromTheCommandLine) {
    Parsed none = parse({});
    ASSERT_TRUE(none.ok) << none.error;
    EXPECT_EQ(none.options.width, 1280);
    EXPECT_EQ(none.options.height, 800);

    Parsed big = parse({"--width", "1920", "--height", "1080", "--mission", "3"});
    ASSERT_TRUE(big.ok) << big.error;
    EXPECT_EQ(big.options.width, 1920);
    EXPECT_EQ(big.options.height, 1080);
    EXPECT_EQ(big.options.mission, 3);
}

TEST(Options, BadWindowSizesAreRefusedWithTheirOptionNamed) {
    // 63 and 16385 lie one step outside the accepted range; the last line of the test takes its
    // ends, 64 and 16384.
    const std::vector<std::vector<std::string>> bad = {
        {"--width"}, {"--width", "wide"}, {"--width", "0"}, {"--width", "-800"}, {"--height", "63"},
        {"--height", "16385"}, {"--width", "1280.5"},
    };
    // The error must contain the option's name, the first entry of each case.
    for (const auto& args : bad) {
        Parsed p = parse(args);
        EXPECT_FALSE(p.ok) << args.back();
        EXPECT_NE(p.error.find(args.front()), std::string::npos) << p.error;
    }
    EXPECT_TRUE(parse({"--width", "64", "--height", "16384"}).ok);
}

// Both ends, 0.5 and 1, are accepted, while 0.49 and 1.01 fall just outside. 0.5 is exact in
// binary, so plain equality works, and an optional left empty would compare unequal.
TEST(Options, ARenderScaleIsAFractionFromTheFloorToFullSize) {
    EXPECT_FALSE(parse({}).options.render_scale.has_value()) << "none given: the settings' choice, lowered while slow";
    Parsed half = parse({"--render-scale", "0.5"});
    ASSERT_TRUE(half.ok) << half.error;
    EXPECT_EQ(half.options.render_scale, 0.5f);
    EXPECT_EQ(parse({"--render-scale", "1"}).options.render_scale, 1.0f);
    for (const char* bad : {"0.49", "1.01", "0", "-1", "half", "nan", ""}) {
        Parsed p = parse({"--render-scale", bad});
        EXPECT_FALSE(p.ok) << bad;
        EXPECT_NE(p.error.find("--render-scale"), std::string::npos) << p.error;
    }
}

}  // namespace
