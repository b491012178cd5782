// Reading a table file: every bad or missing entry takes the English text and
// the whole file costs one log line; a file that is not a table, or is not
// there, gives the English table with one line.
#include "localisation_fixture.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "game/localisation/language_table.h"
#include "game/localisation/word_keys.h"

namespace {

// Feeds word tables to the reader and checks both the texts returned and the log lines they cost.
// Single tables go as JSON strings to read_table() under a LogCapture. The TableFiles tests
// instead use a temporary asset folder, start a Runner on it and ask table_texts() by language id,
// so a file has to be written before its table is asked for. Entries are looked up by key number,
// such as 2 for "Play".
constexpr int play = 2;

// A complete table whose every text is "T:" + the English one, then changed by `edit`.
template <class Edit>
std::string table_with(Edit edit) {
    nlohmann::json texts = nlohmann::json::object();
    // The prefix tells the sources apart: T:PLAY came from the table, PLAY is the English
    // fallback. Keys without an English text are left out, so an unedited table has no entry for
    // them.
    for (const words::Key& k : words::keys())
        if (!k.english.empty()) texts[std::string(k.name)] = "T:" + std::string(k.english);
    edit(texts);
    // dump() writes a NUL as an escape sequence, so the control character case reaches the reader
    // as valid JSON.
    return nlohmann::json{{"language", "Test"}, {"texts", texts}}.dump();
}

// Log lines are checked through captures; keep them off the test output.
struct QuietLog : ::testing::Test {
    void SetUp() override { eng::set_log_echo(false); }
    void TearDown() override { eng::set_log_echo(true); }
};

struct EntryCase {
    const char* what;
    void (*edit)(nlohmann::json&);
    const char* logged;  // the fragment the one line names
};

// gtest finds this by argument lookup and prints the case by name instead of its raw bytes.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.what; }

class BadEntry : public QuietLog, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(BadEntry, TakesEnglishAndCostsOneLine) {
    const EntryCase& c = GetParam();
    eng::LogCapture log;
    const std::vector<std::string> texts = words::read_table(table_with(c.edit), "lang/test.json");
    ASSERT_EQ(texts.size(), static_cast<std::size_t>(words::key_count));
    EXPECT_EQ(texts[play], "PLAY");
    EXPECT_EQ(texts[0], "T:RATE US");  // the good entries are kept
    EXPECT_EQ(texts[96], "T:you lost, try again");
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, eng::LogLevel::warning);
    EXPECT_NE(log.entries()[0].text.find("lang/test.json"), std::string::npos);
    EXPECT_NE(log.entries()[0].text.find(c.logged), std::string::npos) << log.entries()[0].text;
}

// Each edit spoils the Play entry, so one set of checks serves all cases. The NUL case gives its
// length, 5, since a string built from the bare literal would end after PL.
INSTANTIATE_TEST_SUITE_P(
    Table, BadEntry,
    ::testing::Values(
        EntryCase{"missing", [](nlohmann::json& t) { t.erase("Play"); }, "Play missing"},
        EntryCase{"not a string", [](nlohmann::json& t) { t["Play"] = 7; }, "Play bad"},
        EntryCase{"null", [](nlohmann::json& t) { t["Play"] = nullptr; }, "Play bad"},
        EntryCase{"empty", [](nlohmann::json& t) { t["Play"] = ""; }, "Play bad"},
        EntryCase{"control character", [](nlohmann::json& t) { t["Play"] = std::string("PL\0AY", 5); }, "Play bad"},
        EntryCase{"far too long", [](nlohmann::json& t) { t["Play"] = std::string(5000, 'x'); }, "Play bad"},
        EntryCase{"nested", [](nlohmann::json& t) { t["Play"] = nlohmann::json::array({"PLAY"}); }, "Play bad"},
        EntryCase{"missing, plus an unknown key",
                  [](nlohmann::json& t) {
                      t.erase("Play");
                      t["Plya"] = "typo";
                  },
                  "Plya unknown"}));

TEST_F(QuietLog, ManyBadEntriesStillOneLineWithTheirCount) {
    eng::LogCapture log;
    const auto texts = words::read_table(R"({"texts": {"Play": "JUGAR"}})", "lang/few.json");
    EXPECT_EQ(texts[play], "JUGAR");
    EXPECT_EQ(texts[0], "RATE US");
    ASSERT_EQ(log.entries().size(), 1u);
    // Starts at -1 to take off Play, which the loop counts as a used key too: 90 used keys would
    // give 89.
    int missing = -1;  // every used key but "Play"
    for (int k = 0; k < words::key_count; ++k) missing += !words::is_unused(k);
    EXPECT_NE(log.entries()[0].text.find(std::to_string(missing) + " bad or missing entries"), std::string::npos)
        << log.entries()[0].text;
}

TEST_F(QuietLog, UnusedSlotsMayBeAbsentOrEmptyAndLineBreaksAreKept) {
    eng::LogCapture log;
    // Slot 44 is empty and any other slot without an English text is absent; neither counts as
    // bad, though an empty Play does. A line break passes too, unlike the NUL in the cases above.
    const auto texts = words::read_table(table_with([](nlohmann::json& t) {
                                             t["unused_44"] = "";
                                             t["Play"] = "LET'S\nPLAY";
                                         }),
                                         "lang/test.json");
    EXPECT_EQ(texts[play], "LET'S\nPLAY");
    EXPECT_EQ(texts[44], "");
    // gtest builds the message only when the check fails, so entries()[0] is not touched on an
    // empty list.
    EXPECT_TRUE(log.entries().empty()) << log.entries()[0].text;
}

struct FileCase {
    const char* what;
    std::string json;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.what; }

class BadFile : public QuietLog, public ::testing::WithParamInterface<FileCase> {};

TEST_P(BadFile, GivesTheEnglishTableWithOneLine) {
    eng::LogCapture log;
    const auto texts = words::read_table(GetParam().json, "lang/bad.json");
    EXPECT_EQ(texts, words::english_texts());
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_NE(log.entries()[0].text.find("lang/bad.json"), std::string::npos);
}

// In the bad utf-8 case the byte C3 opens a two-byte character and 28 cannot continue it. The
// nested case is 200000 brackets deep and has to end in one log line, not use up the stack.
INSTANTIATE_TEST_SUITE_P(Table, BadFile,
                         ::testing::Values(FileCase{"empty", ""}, FileCase{"not json", "PLAY = JUGAR"},
                                           FileCase{"cut short", R"({"texts": {"Play": "JU)"},
                                           FileCase{"an array", R"(["PLAY"])"},
                                           FileCase{"no texts", R"({"language": "Spanish"})"},
                                           FileCase{"texts not an object", R"({"texts": ["PLAY"]})"},
                                           FileCase{"bad utf-8", "{\"texts\": {\"Play\": \"\xC3\x28\"}}"},
                                           FileCase{"deeply nested", std::string(200000, '[') +
                                                                         std::string(200000, ']')}));

// A copy of the shipped tables in a folder of its own, where a test may break one.
struct TableFiles : ::testing::Test {
    // Worked out when the fixture is built, once per test, so the test's name keeps the folders
    // apart.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("mm_lang_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "lang");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The stream is a temporary, closed at the end of the statement, so the text is written out
    // before a Runner looks for it.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / "lang" / name) << text; }
};

TEST_F(TableFiles, MissingFileGivesEnglishWithOneLineOncePerRun) {
    eng::Runner r(eng::RunnerOptions{.asset_dir = dir});
    EXPECT_EQ(words::table_texts(4), words::english_texts());
    EXPECT_EQ(words::table_texts(4), words::english_texts());
    EXPECT_EQ(r.log().count_containing("Language table lang/russian.json not found; English text used"), 1);
}

TEST_F(TableFiles, ABrokenFileAffectsOnlyItsOwnLanguage) {
    write("spanish.json", R"({"texts": {"Play": "JUGAR", "Start": 5}})");
    write("turkish.json", table_with([](nlohmann::json&) {}));
    eng::Runner r(eng::RunnerOptions{.asset_dir = dir});
    EXPECT_EQ(words::table_texts(6)[play], "JUGAR");
    EXPECT_EQ(words::table_texts(6)[3], "START");
    EXPECT_EQ(words::table_texts(3)[play], "T:PLAY");
    EXPECT_EQ(r.log().count_containing("lang/spanish.json"), 1);
    EXPECT_EQ(r.log().count_containing("lang/turkish.json"), 0);
}

TEST_F(TableFiles, IdsOutsideTheLanguagesReadNoFile) {
    eng::Runner r(eng::RunnerOptions{.asset_dir = dir});
    // 0 and 10 lie just outside the ids 1 to 9. The folder holds no tables, so trying to open one
    // would log a warning, and the count of zero shows that none was tried.
    for (int id : {0, -1, 10}) EXPECT_EQ(words::table_texts(id), words::english_texts());
    EXPECT_EQ(r.log().count(eng::LogLevel::warning), 0);
}

}  // namespace
