// One-off notices: shown on top of the interface for their time and logged once; a store that
// stops saving is told to the player once, on screen and in the log.
#include "engine/ui/notice.h"

#include <gtest/gtest.h>

#include "engine/platform/store.h"
#include "engine/runner.h"
#include "engine/ui/draw_list.h"

namespace {

using eng::LogLevel;

// The texts of the draw list's labels, in draw order.
std::vector<std::string> label_texts(eng::World& w) {
    std::vector<eng::DrawCommand> commands;
    eng::collect_ui_draw_commands(w, commands);
    std::vector<std::string> texts;
    for (const eng::DrawCommand& c : commands)
        if (c.kind == eng::DrawCommand::Kind::text) texts.push_back(c.text);
    return texts;
}

TEST(Notices, AStoreThatStopsSavingIsToldOnceOnScreenAndInTheLog) {
    eng::Runner runner;
    const std::string notice(eng::kNotSavingNotice);
    runner.step(30);
    EXPECT_TRUE(eng::notices(runner.world()).current().empty()) << "a store that saves shows nothing";

    std::filesystem::create_directories(runner.data_dir() / "folder");
    runner.world().set_store(eng::Store::open(runner.data_dir() / "folder"));  // a folder is no file to write
    ASSERT_FALSE(runner.store().saving());
    runner.step();
    EXPECT_EQ(eng::notices(runner.world()).current(), notice);
    const std::vector<std::string> labels = label_texts(runner.world());
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back(), notice) << "the notice is drawn on top of everything";
    EXPECT_EQ(runner.log().count_containing(notice), 1);

    runner.step_seconds(eng::Notices::kShownSeconds + 0.5);
    EXPECT_TRUE(eng::notices(runner.world()).current().empty()) << "it goes after its time";
    runner.world().set_store(eng::Store::open(runner.data_dir() / "folder"));
    runner.step(30);
    EXPECT_TRUE(eng::notices(runner.world()).current().empty());
    EXPECT_EQ(runner.log().count_containing(notice), 1) << "the player is told once per run";
}

TEST(Notices, LinesShowOneAfterAnotherForTheirTimeEvenWhilePaused) {
    eng::Runner runner;
    eng::set_current_world(&runner.world());
    runner.world().time().time_scale = 0.0f;
    eng::notices(runner.world()).show("first", 1.0);
    eng::notices(runner.world()).show("second", 1.0);
    runner.step();
    EXPECT_EQ(eng::notices(runner.world()).current(), "first");
    runner.step_seconds(1.0);
    EXPECT_EQ(eng::notices(runner.world()).current(), "second");
    runner.step_seconds(1.0);
    EXPECT_TRUE(eng::notices(runner.world()).current().empty());
    EXPECT_EQ(runner.log().count(LogLevel::warning), 2);
}

}  // namespace
