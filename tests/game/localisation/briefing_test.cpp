// The start panel's briefing line: every mission has its line in every word table,
// and the panel shows the line of the mission played, in the stored language
// (English when none is stored), shaped for Arabic by the label itself.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/log.h"
#include "engine/platform/store.h"
#include "engine/runner.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"
#include "game/localisation/language_table.h"
#include "game/localisation/word_keys.h"
#include "game/common/run_state.h"
#include "game/localisation/mission_briefing.h"

namespace {

std::string briefing_on_panel(eng::Runner& r) {
    eng::GameObject* label = r.world().find("HUD/StartPanel/Briefing");
    if (!label) return "<no briefing label>";
    const eng::Text* text = label->get_component<eng::Text>();
    return text ? text->text : "<no text>";
}

TEST(Briefing, EveryMissionHasItsOwnLineInEveryLanguage) {
    eng::Runner r;  // the tables read from its asset folder
    for (const words::Language& lang : words::languages()) {
        const std::vector<std::string>& texts = words::table_texts(lang.id);
        std::set<std::string> seen;
        for (int n = 1; n <= words::briefing_count; ++n) {
            const int key = words::briefing_key(n);
            ASSERT_GE(key, 0) << n;
            const std::string& line = texts[static_cast<std::size_t>(key)];
            EXPECT_FALSE(line.empty()) << lang.file << " mission " << n;
            EXPECT_TRUE(seen.insert(line).second) << lang.file << ": mission " << n << " repeats \"" << line << "\"";
            if (lang.id != 1) {
                EXPECT_NE(line, words::english_texts()[static_cast<std::size_t>(key)])
                    << lang.file << " mission " << n << " is not translated";
            }
        }
    }
    EXPECT_EQ(words::briefing_key(0), -1);
    EXPECT_EQ(words::briefing_key(words::briefing_count + 1), -1);
}

TEST(Briefing, TheStartPanelShowsTheLineOfTheMissionPlayedInTheStoredLanguage) {
    struct Case {
        int mission;
        int language;  // 0: none stored
    };
    for (const Case c : {Case{1, 1}, Case{37, 1}, Case{60, 4}, Case{22, 9}, Case{45, 0}}) {
        SCOPED_TRACE("mission " + std::to_string(c.mission) + ", language " + std::to_string(c.language));
        eng::Runner r;
        if (c.language) r.store().set_int("language_selected", c.language);
        run::level_no = c.mission;
        ASSERT_TRUE(r.load("1"));
        const int key = words::briefing_key(c.mission);
        const int table = c.language ? c.language : 1;
        EXPECT_EQ(briefing_on_panel(r), words::table_texts(table)[static_cast<std::size_t>(key)]);
        EXPECT_EQ(r.log().count(eng::LogLevel::warning), 0);
    }
}

TEST(Briefing, AnArabicLineIsShapedByTheLabel) {
    eng::Runner r;
    r.store().set_int("language_selected", 5);
    run::level_no = 12;
    ASSERT_TRUE(r.load("1"));
    const std::string raw = words::table_texts(5)[static_cast<std::size_t>(words::briefing_key(12))];
    const std::string shown = briefing_on_panel(r);
    EXPECT_FALSE(shown.empty());
    EXPECT_NE(shown, raw);  // contextual forms in visual order, not the stored reading order
}

}  // namespace
