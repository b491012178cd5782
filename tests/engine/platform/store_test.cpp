// The persistent store: values survive a reopen, type and fallback rules hold, writes within
// a frame coalesce, a killed writer leaves whole transactions, and broken files are set aside.
#include "engine/platform/store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <thread>

#include "engine/log.h"
#include "support/faulty_vfs.h"

namespace fs = std::filesystem;
using eng::LogCapture;
using eng::LogLevel;
using eng::Store;

namespace {

// A file that cannot be opened gives an empty string. The set-aside test relies on this to compare
// a "-wal" file that may not exist.
std::string read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content but creates no folders, so the parent must exist. The stream closes
// at the end of the statement, which puts the bytes in the file before the next step.
void write_bytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Runs SQL on the file through a plain connection; returns SQLite's message on failure.
std::string run_sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    char* message = nullptr;
    std::string error;
    // The message is copied into the std::string because SQLite's buffer is freed below. An empty
    // result means success, which callers compare with "".
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) error = message ? message : "failed";
    sqlite3_free(message);
    sqlite3_close(db);
    return error;
}

// The child writer and the parent's checks must build the same names, so both go through this
// function.
std::string key_n(int i) { return "k" + std::to_string(i); }

// A fresh folder under the system temp folder, removed with everything in it.
class StoreFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "mm_store_XXXXXX").string();
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        dir_ = name;
        // The "save" folder is not created here; opening a store has to create it.
        file_ = dir_ / "save" / "store.db";
    }
    // Some tests also call this between their cases to start again from nothing. It removes dir_
    // itself, so whatever writes next has to recreate the folders.
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Files beside the store whose names start with "store.db.corrupt-" and are not journals.
    std::vector<fs::path> set_aside_files() const {
        std::vector<fs::path> found;
        // This constructor throws if the folder is missing, so call it after a store or the test
        // has created the folder.
        for (const auto& e : fs::directory_iterator(file_.parent_path())) {
            const std::string name = e.path().filename().string();
            // A database that is set aside can take its journals along under the same name plus a
            // suffix. Leaving them out makes the count one per database.
            const bool journal = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
            if (name.starts_with("store.db.corrupt-") && !journal) found.push_back(e.path());
        }
        return found;
    }

    // Root of the test's files, unique to each test by its mkdtemp suffix.
    fs::path dir_;
    // Path that the tests give to Store::open; its name is also the prefix of set-aside files.
    fs::path file_;
};

TEST_F(StoreFile, EveryTypeSurvivesCloseAndReopen) {
    const std::vector<std::pair<std::string, int>> ints = {
        {"zero", 0}, {"negative", -7}, {"min", INT_MIN}, {"max", INT_MAX}};
    // The values are compared with ==, so they must come back exactly, including 1/3, which has no
    // exact binary form. Infinity is a legal value, while NaN is refused in a later test.
    const std::vector<std::pair<std::string, float>> floats = {
        {"half", 0.5f}, {"third", 1.0f / 3.0f}, {"tiny", FLT_MIN}, {"huge", -FLT_MAX}, {"inf", INFINITY}};
    // The explicit lengths 7 and 3 keep the bytes after the NUL; without them the strings would
    // end at "nul" and "a". The entries with quotes would break out of a literal if they were
    // pasted into SQL text.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"empty", ""},
        {"utf8", "héllo ✓"},
        {std::string("nul\0key", 7), std::string("a\0b", 3)},
        {"it's; DROP TABLE kv;--", "'); DELETE FROM kv; --"},
        {"long", std::string(100000, 'x')}};
    {
        auto store = Store::open(file_);
        ASSERT_EQ(store->path(), file_);
        for (const auto& [k, v] : ints) store->set_int(k, v);
        for (const auto& [k, v] : floats) store->set_float(k, v);
        for (const auto& [k, v] : strings) store->set_string(k, v);
    }  // closing flushes

    LogCapture capture;
    auto store = Store::open(file_);
    EXPECT_EQ(store->path(), file_);
    // The fallbacks 99, 99.0f and "?" differ from all stored values, so a lost key cannot pass as
    // a kept one.
    for (const auto& [k, v] : ints) EXPECT_EQ(store->get_int(k, 99), v) << k;
    for (const auto& [k, v] : floats) EXPECT_EQ(store->get_float(k, 99.0f), v) << k;
    for (const auto& [k, v] : strings) EXPECT_EQ(store->get_string(k, "?"), v) << k;
    EXPECT_FALSE(store->has_key("nul")) << "a key with a NUL byte must keep its full length";
    EXPECT_TRUE(capture.entries().empty());

    // WAL mode is recorded in the database file, so a plain connection can ask for it. The
    // statement must be finalized before the close, because sqlite3_close refuses to close a
    // connection that still has one.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(StoreFile, FlushReachesTheFileWhileTheStoreStaysOpen) {
    auto writer = Store::open(file_);
    writer->set_int("score", 1200);
    writer->set_string("name", "ace");
    // This second store is a temporary that closes at the end of the statement. It has no changes
    // of its own, so it leaves the file as it is.
    EXPECT_FALSE(Store::open(file_)->has_key("score")) << "nothing is written before a flush";
    writer->flush();
    // The writer is still open here, so the values can have come from flush() and not from
    // closing.
    auto reader = Store::open(file_);
    EXPECT_EQ(reader->get_int("score"), 1200);
    EXPECT_EQ(reader->get_string("name"), "ace");
}

// One row per type: how to set a key with it, and how to tell what a read returns.
struct TypeCase {
    const char* name;
    // Writes one fixed value that differs from the fallback used by the two readers below.
    std::function<void(Store&, const std::string&)> set;
    // Reads with this row's own getter and tells whether the set value came back.
    std::function<bool(const Store&, const std::string&)> reads_set_value;
    // Reads with the same getter and tells whether the fallback came back, meaning that the key is
    // missing or holds another type.
    std::function<bool(const Store&, const std::string&)> reads_fallback;
};

// The list is built once and returned by reference, so both loops of the test walk the same
// objects and can compare their addresses to skip a type paired with itself.
const std::vector<TypeCase>& type_cases() {
    static const std::vector<TypeCase> cases = {
        {"int", [](Store& s, const std::string& k) { s.set_int(k, 42); },
         [](const Store& s, const std::string& k) { return s.get_int(k, -1) == 42; },
         [](const Store& s, const std::string& k) { return s.get_int(k, -1) == -1; }},
        {"float", [](Store& s, const std::string& k) { s.set_float(k, 2.5f); },
         [](const Store& s, const std::string& k) { return s.get_float(k, -1.0f) == 2.5f; },
         [](const Store& s, const std::string& k) { return s.get_float(k, -1.0f) == -1.0f; }},
        {"string", [](Store& s, const std::string& k) { s.set_string(k, "value"); },
         [](const Store& s, const std::string& k) { return s.get_string(k, "fb") == "value"; },
         [](const Store& s, const std::string& k) { return s.get_string(k, "fb") == "fb"; }},
    };
    return cases;
}

TEST_F(StoreFile, AKeyKeepsItsFirstType) {
    for (const TypeCase& holder : type_cases()) {
        for (const TypeCase& other : type_cases()) {
            if (&holder == &other) continue;
            SCOPED_TRACE(std::string(holder.name) + " key set as " + other.name);
            // The file is shared by all six pairs, so each pair needs its own key; a reused one
            // would already have a type.
            const std::string key = std::string("key_") + holder.name + "_" + other.name;
            {
                auto store = Store::open(file_);
                holder.set(*store, key);
                // Flushing first empties the queue, so the zero pending writes below show that the
                // refused set queued nothing.
                store->flush();

                LogCapture capture;
                other.set(*store, key);
                EXPECT_EQ(capture.count(LogLevel::error), 1);
                EXPECT_EQ(capture.count_containing("'" + key + "'"), 1);
                EXPECT_EQ(store->pending_writes(), 0u);
                EXPECT_TRUE(holder.reads_set_value(*store, key));
                // A read of the wrong type does not convert: a key holding int 42 gives -1.0 when
                // read as a float with that fallback.
                EXPECT_TRUE(other.reads_fallback(*store, key));
            }
            // The first store is closed by now, so these reads show that the type was kept in the
            // file along with the value.
            auto reopened = Store::open(file_);
            EXPECT_TRUE(holder.reads_set_value(*reopened, key));
            EXPECT_TRUE(other.reads_fallback(*reopened, key));
        }
    }
}

TEST(Store, MissingKeysReadAsTheFallback) {
    auto store = Store::in_memory();
    EXPECT_TRUE(store->path().empty());
    EXPECT_EQ(store->get_int("missing"), 0);
    EXPECT_EQ(store->get_int("missing", 5), 5);
    EXPECT_EQ(store->get_float("missing"), 0.0f);
    EXPECT_EQ(store->get_float("missing", 2.5f), 2.5f);
    EXPECT_EQ(store->get_string("missing"), "");
    EXPECT_EQ(store->get_string("missing", "fb"), "fb");
    EXPECT_FALSE(store->has_key("missing")) << "reads never create a key";

    store->set_int("count", 0);
    EXPECT_TRUE(store->has_key("count")) << "a set is visible before any flush";
    // Neither a prefix of a key nor the key with a trailing space may match.
    EXPECT_FALSE(store->has_key("coun"));
    EXPECT_FALSE(store->has_key("count "));
    EXPECT_EQ(store->get_int("count", 5), 0) << "a stored zero is not the fallback";
}

TEST(Store, RefusedValuesLeaveTheStoreAsItWas) {
    struct Case {
        const char* name;
        std::function<void(Store&)> refused_set;
        // Key that the error must name in quotes, or null where the name is not checked.
        const char* key;
    };
    const std::vector<Case> cases = {
        {"NaN float", [](Store& s) { s.set_float("speed", NAN); }, "speed"},
        {"oversized string", [](Store& s) { s.set_string("name", std::string(Store::kMaxStringBytes + 1, 'x')); },
         "name"},
        {"oversized key", [](Store& s) { s.set_int(std::string(Store::kMaxStringBytes + 1, 'k'), 1); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = Store::in_memory();
        // "speed" already holds a float and "name" a string, so the refusals come from the value
        // and not from a type conflict. The flush leaves an empty queue to compare with.
        store->set_float("speed", 1.5f);
        store->set_string("name", "ace");
        store->flush();
        LogCapture capture;
        c.refused_set(*store);
        EXPECT_EQ(capture.count(LogLevel::error), 1);
        if (c.key) {
            EXPECT_TRUE(capture.contains(std::string("'") + c.key + "'"));
        }
        EXPECT_EQ(store->pending_writes(), 0u);
        EXPECT_EQ(store->get_float("speed"), 1.5f);
        EXPECT_EQ(store->get_string("name"), "ace");
    }
}

TEST_F(StoreFile, WritesOfOneKeyWithinAFrameCoalesce) {
    {
        auto store = Store::open(file_);
        for (int i = 1; i <= 100; ++i) store->set_int("a", i);
        // The count is of changed keys, not of calls: 100 sets of "a" make 1, and one set of "b"
        // plus two of "c" bring it to 3.
        EXPECT_EQ(store->pending_writes(), 1u);
        store->set_float("b", 1.0f);
        store->set_string("c", "x");
        store->set_string("c", "y");
        EXPECT_EQ(store->pending_writes(), 3u);
        store->flush();
        EXPECT_EQ(store->pending_writes(), 0u);
        store->set_int("a", 101);
        EXPECT_EQ(store->pending_writes(), 1u) << "a key written again after a flush is queued again";
        store->flush();
    }
    auto reopened = Store::open(file_);
    EXPECT_EQ(reopened->get_int("a"), 101);
    EXPECT_EQ(reopened->get_string("c"), "y");
}

TEST_F(StoreFile, AFailedFlushKeepsItsChangesAndRetries) {
    auto store = Store::open(file_);
    store->set_int("gold", 10);
    store->flush();

    // A second connection stands in for another program that holds the lock. It changes nothing,
    // so the rollback below simply lets the store write again.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);  // holds the write lock

    LogCapture capture;
    store->set_int("gold", 20);
    // Both flushes fail while the lock is held. The change stays queued and the store reads 20,
    // while the file still has 10.
    store->flush();
    store->flush();
    EXPECT_EQ(store->pending_writes(), 1u);
    EXPECT_EQ(capture.count(LogLevel::error), 1) << "a failure that goes on is reported once";
    EXPECT_EQ(store->get_int("gold"), 20);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store->flush();
    EXPECT_EQ(store->pending_writes(), 0u);
    // Closing the store before the reopen means that the last check reads what reached the file.
    store.reset();
    EXPECT_EQ(Store::open(file_)->get_int("gold"), 20);
}

// A child writes k0, k1, ... with value 3i+1, flushing every kBatch writes and reporting the
// last flushed index through the pipe. Once it has reported kill_after, it gets `delay` more
// time and is killed. Returns the last index it reported, or -1 if it was not killed mid-burst.
constexpr int kBatch = 4;

int run_killed_writer(const fs::path& file, int kill_after, std::chrono::microseconds delay) {
    // Far more writes than kill_after asks for, so the child should still be busy when it is
    // killed. If it did finish, it would exit normally and the function would return -1.
    constexpr int kBurst = 2'000'000;
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t child = fork();
    if (child < 0) return -1;
    // The child leaves through _exit or the kill and never returns into the test runner, whose
    // state it has copied. _exit also skips destructors, so no closing flush hides a lost write.
    // The store is opened after the fork because an SQLite connection must not be carried across
    // one.
    if (child == 0) {
        close(fds[0]);
        auto store = Store::open(file);
        for (int i = 0; i < kBurst; ++i) {
            store->set_int(key_n(i), 3 * i + 1);
            // With kBatch 4 this holds for i = 3, 7, 11 and so on, so a reported index is the last
            // key of a full batch.
            if (i % kBatch == kBatch - 1) {
                // The flush must come before the report. In the other order the parent could be
                // told of keys that had not reached the file.
                store->flush();
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(2);
            }
        }
        _exit(0);
    }
    // While the parent kept its own copy of the write end, the read loops would not see the end of
    // the pipe after the child's death and would block.
    close(fds[1]);
    // Reports arrive as 3, 7, and so on, so with kill_after 5000 the loop ends at 5003, the first
    // one that is not below it.
    int reported = -1, last = -1;
    while (reported < kill_after && read(fds[0], &last, sizeof last) == sizeof last) reported = last;
    std::this_thread::sleep_for(delay);
    // The child goes on flushing during the delay, so after the kill the loop below drains the
    // reports still in the pipe. The last one is the newest flush the child is known to have
    // finished.
    kill(child, SIGKILL);
    while (read(fds[0], &last, sizeof last) == sizeof last) reported = last;
    close(fds[0]);
    int status = 0;
    // waitpid also reaps the child. A child that exited by itself, as after a failed write to the
    // pipe, does not count as killed.
    const bool killed = waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return killed && reported >= kill_after ? reported : -1;
}

// The delays put the kill at different points of a flush, a checkpoint or a set.
TEST_F(StoreFile, AKilledWriterLeavesWholeFlushesOnly) {
    for (const int delay_us : {0, 20, 70, 200, 600, 1500}) {
        SCOPED_TRACE("killed " + std::to_string(delay_us) + " us after the report");
        // Removes the previous round's store; its keys would otherwise be counted as kept by this
        // one.
        TearDown();
        const int reported = run_killed_writer(file_, 5000, std::chrono::microseconds(delay_us));
        ASSERT_GE(reported, 0) << "the child failed or ended before it was killed";

        LogCapture capture;
        auto store = Store::open(file_);
        // Recovery after a kill is ordinary work for SQLite's journal, so opening the store must
        // report nothing.
        EXPECT_EQ(capture.count(LogLevel::error) + capture.count(LogLevel::warning), 0);
        // Counts the unbroken run of keys from k0.
        int kept = 0;
        while (store->has_key(key_n(kept))) ++kept;
        // reported is an index and kept a count: if 5003 was reported, k0 to k5003 must be there,
        // which makes at least 5004. It can be more, since a flush may finish just before the kill
        // without being reported.
        EXPECT_GT(kept, reported) << "every reported flush is kept";
        EXPECT_EQ(kept % kBatch, 0) << "a flush is kept whole or not at all";
        for (int i = 0; i < kept; ++i) ASSERT_EQ(store->get_int(key_n(i), -1), 3 * i + 1) << key_n(i);
        // Looks at the next 40 keys, because a later batch present without the one before it would
        // mean that flushes were lost out of order.
        for (int i = kept; i < kept + 10 * kBatch; ++i) EXPECT_FALSE(store->has_key(key_n(i))) << key_n(i);
    }
}

// The fixed seed makes the bytes the same in each run, since the standard defines the output of
// mt19937; the cast keeps the low byte of each number.
std::string random_bytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = char(rng());
    return bytes;
}

TEST_F(StoreFile, BrokenFilesAreSetAsideAndAFreshStoreBegins) {
    struct Case {
        const char* name;
        // Creates the broken file at the given path; the folder must already exist.
        std::function<void(const fs::path&)> make;
    };
    const std::vector<Case> cases = {
        {"random bytes with journals",
         [](const fs::path& f) {
             // Journals of random bytes lie beside the file as well. The += joins the suffix to
             // the file name, where / would make a new path component.
             write_bytes(f, random_bytes(8192, 1));
             write_bytes(fs::path(f) += "-wal", random_bytes(4096, 2));
             write_bytes(fs::path(f) += "-shm", random_bytes(4096, 3));
         }},
        {"another program's database",
         [](const fs::path& f) { EXPECT_EQ(run_sql(f, "CREATE TABLE scores(a, b); INSERT INTO scores VALUES(1, 2)"), ""); }},
        {"kv table with other columns",
         [](const fs::path& f) {
             // The table has the expected name but no type column, so the name alone must not be
             // enough to accept a file.
             EXPECT_EQ(run_sql(f, "CREATE TABLE kv(key TEXT PRIMARY KEY, value); INSERT INTO kv VALUES('old', 1)"), "");
         }},
        {"store with a trigger",
         [](const fs::path& f) {
             // The columns match here, and the trigger is the difference: it empties the table
             // after each insert, so values written later would vanish.
             EXPECT_EQ(run_sql(f, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                                  "CREATE TRIGGER t AFTER INSERT ON kv BEGIN DELETE FROM kv; END;"
                                  "INSERT INTO kv VALUES('old', 1, 1)"),
                       "");
         }},
        {"store with a damaged page",
         [](const fs::path& f) {
             // The recursive query makes 2001 rows of 100 characters, enough to spread the table
             // over many pages.
             EXPECT_EQ(run_sql(f, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                                  "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                                  "INSERT INTO kv SELECT 'old' || i, 3, printf('%.100c', 'v') FROM n"),
                       "");
             std::string bytes = read_bytes(f);
             ASSERT_GT(bytes.size(), 4u * 4096);
             // Overwrites the third 4096-byte block, bytes 8192 to 12287. The start of the file,
             // with its header and schema, stays intact, so the damage lies deeper than a look at
             // the header would reach.
             bytes.replace(2 * 4096, 4096, random_bytes(4096, 4));
             write_bytes(f, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        // TearDown removed the folders, and the case writes to the file directly, without a store
        // that would create them.
        fs::create_directories(file_.parent_path());
        c.make(file_);
        // The copies must be taken before the open, which moves the files. Where there is no
        // "-wal" file the copy is empty, and the check below then expects none, or an empty one,
        // beside the moved file.
        const std::string original = read_bytes(file_);
        const std::string original_wal = read_bytes(fs::path(file_) += "-wal");
        const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();

        LogCapture capture;
        auto store = Store::open(file_);
        EXPECT_EQ(store->path(), file_);
        const auto aside = set_aside_files();
        ASSERT_EQ(aside.size(), 1u);
        // The rest of the name begins with the time in seconds since the epoch. atoll stops at the
        // first character that is no digit, and 5 seconds either way are allowed for a slow run.
        const std::string stamp = aside[0].filename().string().substr(std::string("store.db.corrupt-").size());
        EXPECT_NEAR(std::atoll(stamp.c_str()), now, 5) << aside[0];
        // Comparing inside EXPECT_TRUE keeps kilobytes of binary data out of the output when the
        // check fails.
        EXPECT_TRUE(read_bytes(aside[0]) == original) << "the broken file is kept as it was";
        EXPECT_TRUE(read_bytes(fs::path(aside[0]) += "-wal") == original_wal) << "its journal moves with it";

        // An ASSERT, because back() below needs an entry to exist.
        ASSERT_EQ(capture.count(LogLevel::error), 1);
        const std::string& line = capture.entries().back().text;
        // The closing quote matters: the set-aside path begins with the store's path, so without
        // the quote that longer name alone would satisfy the search.
        EXPECT_NE(line.find(file_.string() + "'"), std::string::npos) << line;
        EXPECT_NE(line.find(aside[0].string()), std::string::npos) << line;

        EXPECT_FALSE(store->has_key("old"));
        store->set_int("fresh", 7);
        store.reset();
        // Drops the error from the first open, so the last check covers just the reopening of the
        // fresh store, which must be silent.
        capture.clear();
        EXPECT_EQ(Store::open(file_)->get_int("fresh"), 7);
        EXPECT_TRUE(capture.entries().empty());
    }
}

TEST_F(StoreFile, RowsThatCannotBeTrustedAreSkippedWithAWarning) {
    {
        // The block closes the store, so its rows are in the file before plain SQL adds others
        // beside them.
        auto store = Store::open(file_);
        store->set_int("good_int", 3);
        store->set_float("good_float", 0.25f);
        store->set_string("good_string", "ok");
    }
    // Type 1 is int, 2 float and 3 string, and each row breaks one rule. 2.0 is stored as a real
    // and not an integer, 1099511627776 is 2 to the power of 40 and too big for an int, and 1e300
    // is too big for a float. The last row has a blob as its key.
    ASSERT_EQ(run_sql(file_, "INSERT INTO kv VALUES"
                             "('unknown_type', 9, 1), ('null_value', 1, NULL), ('float_as_text', 2, '1.5'),"
                             "('int_as_real', 1, 2.0), ('int_too_big', 1, 1099511627776),"
                             "('float_too_big', 2, 1e300), ('string_as_blob', 3, x'41'),"
                             "('type_as_text', 'int', 5), (x'626c6f62', 1, 1)"),
              "");
    // Must list one name for each inserted row, because its size is the expected number of
    // warnings.
    const std::vector<std::string> bad = {"unknown_type", "null_value",     "float_as_text",
                                          "int_as_real",  "int_too_big",    "float_too_big",
                                          "string_as_blob", "type_as_text", "blob"};
    LogCapture capture;
    auto store = Store::open(file_);
    EXPECT_EQ(capture.count(LogLevel::error), 0);
    EXPECT_EQ(capture.count(LogLevel::warning), int(bad.size()));
    for (const std::string& key : bad) {
        EXPECT_FALSE(store->has_key(key)) << key;
        // The row whose key is a blob must be counted in the warnings, but how the log writes such
        // a key is left open.
        if (key != "blob") {
            EXPECT_EQ(capture.count_containing("'" + key + "'"), 1) << key;
        }
    }
    EXPECT_EQ(store->get_int("good_int"), 3);
    EXPECT_EQ(store->get_float("good_float"), 0.25f);
    EXPECT_EQ(store->get_string("good_string"), "ok");
    // Bad rows cost just themselves; the file stays in place with its good rows.
    EXPECT_TRUE(set_aside_files().empty());

    store->set_string("null_value", "fixed");  // a new write replaces the bad row
    store.reset();
    capture.clear();
    store = Store::open(file_);
    EXPECT_EQ(store->get_string("null_value"), "fixed");
    // Eight of the nine warnings remain. The skipped rows are still in the file and are reported
    // at each open until a write replaces them.
    EXPECT_EQ(capture.count(LogLevel::warning), int(bad.size()) - 1);
}

// A healthy store that cannot be read or written for a while (the VFS shim fails its
// operations): the file stays where it is, play goes on with what could be read, the writes
// are retried, and once the fault is gone they land without losing what the file held.
TEST_F(StoreFile, IoFaultsKeepTheFileAndRetryTheWrites) {
    struct Case {
        const char* name;
        // Sets one fault flag on the shim, which then lasts until the test clears it.
        std::function<void(test::VfsFaults&)> fault;
        bool reads_values;  // the values of the file reach the game while the fault lasts
    };
    const std::vector<Case> cases = {
        {"full disk", [](test::VfsFaults& f) { f.disk_full = true; }, true},
        {"writes fail", [](test::VfsFaults& f) { f.fail_write = true; }, true},
        {"read-only file and folder", [](test::VfsFaults& f) { f.read_only = true; }, true},
        {"reads fail", [](test::VfsFaults& f) { f.fail_read = true; }, false},
        {"the file cannot be opened", [](test::VfsFaults& f) { f.fail_open = true; }, false},
        {"syncs fail", [](test::VfsFaults& f) { f.fail_sync = true; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        {
            auto store = Store::open(file_);
            store->set_int("total_coins", 154);
            store->set_int("weapon_sel_1", 2);
            store->set_string("name", "ace");
        }
        // Taken after the store has closed, as the reference for the check that the faulty phase
        // leaves the file's bytes alone.
        const std::string stored = read_bytes(file_);
        {
            // The shim must exist before the store is opened and outlive it. Declared first, it is
            // destroyed last, after the store has closed its file through it.
            test::FaultyVfs vfs;
            c.fault(vfs.faults);
            LogCapture capture;
            auto store = Store::open(file_);
            // With no waiting time between attempts, the flush right after the fault is cleared
            // can write at once.
            store->set_retry_interval(std::chrono::milliseconds(0));
            EXPECT_EQ(store->path(), file_);
            EXPECT_TRUE(set_aside_files().empty()) << "a healthy file is never set aside";
            ASSERT_EQ(store->has_key("total_coins"), c.reads_values);
            if (c.reads_values) {
                EXPECT_EQ(store->get_int("total_coins"), 154);
                EXPECT_EQ(store->get_int("weapon_sel_1"), 2);
            }
            // What the game does next: a first-use default, a reward, a new key.
            if (!store->has_key("total_coins")) store->set_int("total_coins", 10);
            // If the file could be read, this makes 154 + 46 = 200. If not, the key looked
            // missing, took the default 10 and becomes 56, a value that must not replace the
            // stored 154.
            store->set_int("total_coins", store->get_int("total_coins") + 46);
            store->set_int("fresh", 7);
            store->flush();
            store->flush();
            EXPECT_FALSE(store->saving());
            EXPECT_FALSE(store->not_saving_reason().empty());
            // Two keys changed, total_coins and fresh; the default and the reward count as one
            // write.
            EXPECT_EQ(store->pending_writes(), 2u);
            EXPECT_EQ(capture.count(LogLevel::error), 1) << "the fault is reported once";
            EXPECT_TRUE(read_bytes(file_) == stored) << "the file is left as it was";
            vfs.faults.clear();
            // The same store recovers without being reopened. The queue must empty even where the
            // value 56 is dropped in favour of the file's.
            store->flush();
            EXPECT_EQ(store->pending_writes(), 0u);
            EXPECT_TRUE(store->saving());
        }
        LogCapture capture;
        auto store = Store::open(file_);
        EXPECT_TRUE(capture.entries().empty());
        EXPECT_EQ(store->get_int("total_coins"), c.reads_values ? 200 : 154)
            << "a default written without seeing the file never replaces its value";
        EXPECT_EQ(store->get_int("weapon_sel_1"), 2);
        EXPECT_EQ(store->get_string("name"), "ace");
        // The file had no such key, so this write lands in both situations, even when it was made
        // without seeing the file.
        EXPECT_EQ(store->get_int("fresh"), 7);
        EXPECT_TRUE(set_aside_files().empty());
    }
}

TEST_F(StoreFile, FallsBackToMemoryWhenNoFileCanBeUsed) {
    struct Case {
        const char* name;
        fs::path file;
    };
    // In the first case a plain file stands where a folder is needed, so the path cannot be
    // created; in the second the path itself is a folder with something in it.
    const std::vector<Case> cases = {
        {"folder path runs through a file", dir_ / "blocker" / "store.db"},
        {"path is a folder", dir_ / "folder"},
    };
    write_bytes(dir_ / "blocker", "not a folder");
    fs::create_directories(dir_ / "folder" / "inside");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        auto store = Store::open(c.file);
        ASSERT_NE(store, nullptr);
        // An empty path is how a caller can tell that the store lives in memory.
        EXPECT_TRUE(store->path().empty());
        EXPECT_GE(capture.count(LogLevel::error), 1);
        EXPECT_TRUE(capture.contains(c.file.string()));
        store->set_int("level", 4);
        // In memory a flush still empties the queue, so the game can call it as usual and pending
        // writes do not pile up.
        store->flush();
        EXPECT_EQ(store->pending_writes(), 0u);
        EXPECT_EQ(store->get_int("level"), 4);
    }
    // Falling back must leave what blocked the path untouched.
    EXPECT_EQ(read_bytes(dir_ / "blocker"), "not a folder");
    EXPECT_TRUE(fs::is_directory(dir_ / "folder" / "inside")) << "a folder is never moved aside";
}

}  // namespace
