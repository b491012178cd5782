/*
 * Keeps typed values in memory, loads them from an SQLite file at open and writes changed ones
 * back in one transaction on flush(). Setters change values_ and queue the entry in pending_; the
 * file sees nothing before flush(), which the destructor also calls. Opening chooses between using
 * the file, moving a damaged one aside and starting again, or playing from memory with what could
 * be read. A store with a path but no connection retries the file on later flushes and merges its
 * rows; one without a path just drops the queue.
 */
#include "engine/platform/store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <exception>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/log.h"
#include "engine/platform/store_sync.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

// The type column of a row; the numbers are part of the file format.
enum class Kind : int { integer = 1, real = 2, text = 3 };

// The cases follow the order of the value variant: int, float, string. type_of() and bind_change()
// count on the same order, so a new type must go last and be added in each place.
constexpr const char* kind_with_article(std::size_t variant_index) {
    switch (variant_index) {
        case 0: return "an int";
        case 1: return "a float";
        default: return "a string";
    }
}

std::string quote(std::string_view key) {
    std::string out;
    out.reserve(key.size() + 2);
    out.append(1, '\'').append(key).append(1, '\'');
    return out;
}

std::string quote_path(const fs::path& p) { return quote(std::string_view(p.native())); }

// SQLite's reports can span lines; a log entry is one line.
std::string one_line(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

std::string db_error(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Only these say the file's contents are at fault; every other failure (I/O errors, a full
// disk, a read-only file or folder, a busy file) leaves the file where it is.
bool is_damage(int code) {
    // The low byte is the primary code; extended codes add detail above it. SQLITE_CORRUPT_VTAB is
    // 267, and 267 & 255 = 11, which is SQLITE_CORRUPT.
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return true;
        default: return false;
    }
}

// "file:<path>?immutable=1", with the characters a URI gives meaning to escaped.
std::string immutable_uri(const fs::path& file) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : file.native()) {
        const auto u = static_cast<unsigned char>(c);
        // Escapes a byte as two hex digits: a space is 0x20 and gives "%20", a question mark gives
        // "%3F". Left alone, a '?' in the path would start the query part and cut the file name
        // short.
        if (c == '%' || c == '?' || c == '#' || u < 0x21 || u >= 0x7f) uri.append({'%', hex[u >> 4], hex[u & 15]});
        else uri.push_back(c);
    }
    return uri + "?immutable=1";
}

// Runs a statement expected to return one text value in its first row.
int query_text(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(raw, 0);
        out.assign(text ? reinterpret_cast<const char*>(text) : "");
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        out.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(raw);
    return rc;
}

// Takes the length from SQLite rather than from a terminator, so text with zero bytes inside
// survives. The pointer is fetched before the length because fetching may convert the value and
// change its size. A zero-length value gives a null pointer.
std::string column_string(sqlite3_stmt* stmt, int col) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, col));
    return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, col)));
}

bool same_word(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// With no declared type, the value column stores what is bound without converting it. read_value()
// relies on that: a numeric column would turn 2.0 into the integer 2, which no longer matches a
// row marked real.
constexpr const char* kCreateTable =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

// The file may hold only the kv table and its key index. Counts the objects and names the
// first stranger in `problem`.
int check_objects(sqlite3* db, int& objects, std::string& problem) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT type, name FROM sqlite_master", -1, &raw, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool has_table = false;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        ++objects;
        const std::string type = column_string(raw, 0), name = column_string(raw, 1);
        // SQLite makes the index sqlite_autoindex_kv_1 itself for the text primary key, so it must
        // not count as a stranger.
        if (type == "table" && name == "kv") has_table = true;
        else if (problem.empty() && !(type == "index" && name == "sqlite_autoindex_kv_1"))
            problem = "unexpected " + type + " " + name;
    }
    sqlite3_finalize(raw);
    if (problem.empty() && objects > 0 && !has_table) problem = "no kv table";
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The kv columns must be exactly the ones kCreateTable makes.
int check_columns(sqlite3* db, std::string& problem) {
    struct Column {
        const char* name;
        const char* type;
        int not_null, primary;
    };
    static constexpr Column expected[] = {{"key", "TEXT", 1, 1}, {"type", "INTEGER", 1, 0}, {"value", "", 0, 0}};
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('kv')", -1, &raw,
                                nullptr);
    if (rc != SQLITE_OK) return rc;
    std::size_t n = 0;
    for (; (rc = sqlite3_step(raw)) == SQLITE_ROW; ++n) {
        const bool matches = n < std::size(expected) && column_string(raw, 0) == expected[n].name &&
                             same_word(column_string(raw, 1), expected[n].type) &&
                             sqlite3_column_int(raw, 2) == expected[n].not_null &&
                             sqlite3_column_int(raw, 3) == expected[n].primary;
        if (!matches && problem.empty()) problem = "unexpected column " + column_string(raw, 0);
    }
    sqlite3_finalize(raw);
    if (problem.empty() && n != std::size(expected)) problem = "kv has " + std::to_string(n) + " columns";
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Whether the file is a sound store: an SQLite error code, or SQLITE_CORRUPT with `why` set
// when the file reads but is not ours. An empty file gets the table.
int check_file(sqlite3* db, std::string& why) {
    std::string result;
    int rc = query_text(db, "PRAGMA quick_check(1)", result);
    if (rc != SQLITE_OK) return rc;
    if (result != "ok") {
        why = "quick_check: " + result;
        return SQLITE_CORRUPT;
    }
    int objects = 0;
    std::string problem;
    if ((rc = check_objects(db, objects, problem)) != SQLITE_OK) return rc;
    if (objects == 0) return sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
    if (problem.empty() && (rc = check_columns(db, problem)) != SQLITE_OK) return rc;
    if (problem.empty()) return SQLITE_OK;
    why = "wrong schema: " + problem;
    return SQLITE_CORRUPT;
}

// Closing a connection deletes an empty write-ahead log unless told to keep it.
void keep_wal_on_close(sqlite3* db, bool keep) {
    int flag = keep ? 1 : 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &flag);
}

int use_wal(sqlite3* db, const fs::path& file) {
    std::string mode;
    // SQLite answers with the mode it really uses, which may not be the one asked for; the store
    // then carries on with a warning.
    const int rc = query_text(db, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return rc;
    if (mode != "wal") log_warning("store: " + quote_path(file) + " runs in journal mode " + mode + ", not wal");
    // In write-ahead mode NORMAL syncs at checkpoints rather than at each commit: a power cut may
    // lose the last commits but leaves the file consistent.
    return sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
}

// The value of a row whose type column says `kind`, or a reason it can't be trusted.
const char* read_value(sqlite3_stmt* stmt, sqlite3_int64 kind, std::variant<int, float, std::string>& value) {
    const int stored = sqlite3_column_type(stmt, 2);
    if (kind == int(Kind::integer) && stored == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return "int out of range";
        value = int(v);
    } else if (kind == int(Kind::real) && stored == SQLITE_FLOAT) {
        const double v = sqlite3_column_double(stmt, 2);
        // Infinity is let through because set_float() accepts it; a finite number too big for a
        // float, such as 1e39, is refused before the cast.
        if (!std::isinf(v) && std::fabs(v) > std::numeric_limits<float>::max()) return "float out of range";
        value = float(v);
    } else if (kind == int(Kind::text) && stored == SQLITE_TEXT) {
        value = column_string(stmt, 2);
    } else {
        return "its type and value do not match";
    }
    return nullptr;
}

// Checks one (key, type, value) row and turns it into a key and value; says why when the row
// can't be trusted.
bool read_row(sqlite3_stmt* stmt, std::string& key, std::variant<int, float, std::string>& value,
              std::string& why) {
    if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) {
        why = "a row whose key is not text";
        return false;
    }
    key = column_string(stmt, 0);
    // A type that isn't stored as an integer becomes 0, which no Kind uses, so read_value()
    // reports a mismatch.
    const sqlite3_int64 kind = sqlite3_column_type(stmt, 1) == SQLITE_INTEGER ? sqlite3_column_int64(stmt, 1) : 0;
    if (const char* problem = read_value(stmt, kind, value)) {
        why = "key " + quote(key) + " (type " + column_string(stmt, 1) + "): " + problem;
        return false;
    }
    return true;
}

// "<file>.corrupt-<unix seconds>", with a counter if that name is taken.
fs::path set_aside_name(const fs::path& file) {
    fs::path base = file;
    base += ".corrupt-";
    base += std::to_string(static_cast<long long>(std::time(nullptr)));
    fs::path name = base;
    std::error_code ec;
    // The first free name wins: ".corrupt-1700000000", then ".corrupt-1700000000.2", then the same
    // with ".3". The log's name is tested too, because move_aside() would rename over a log left
    // by an earlier move.
    for (int n = 2; fs::exists(name, ec) || fs::exists(fs::path(name) += "-wal", ec); ++n) {
        name = base;
        name += ".";
        name += std::to_string(n);
    }
    return name;
}

// Moves the file and its journals aside together, so no stale journal meets the fresh store.
bool move_aside(const fs::path& file, const fs::path& aside, std::string& why) {
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    // SQLite finds these files by the database's name plus a suffix, so they take the new name
    // with the same suffix. When one can't be moved, the caller stays in memory and creates no
    // database beside it.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        fs::path from = file, to = aside;
        from += suffix;
        to += suffix;
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, to, ec);
        if (ec) {
            why = "moving " + quote_path(from) + ": " + ec.message();
            return false;
        }
    }
    return true;
}

// Binds one pending change to the upsert statement; the key and text stay owned by the map.
int bind_change(sqlite3_stmt* up, const std::string& key, const std::variant<int, float, std::string>& value) {
    int rc = sqlite3_bind_text(up, 1, key.data(), int(key.size()), SQLITE_STATIC);
    // The variant index plus one is the Kind: int 0 gives 1, float 1 gives 2, string 2 gives 3.
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(up, 2, int(value.index()) + int(Kind::integer));
    if (rc != SQLITE_OK) return rc;
    if (const int* i = std::get_if<int>(&value)) return sqlite3_bind_int(up, 3, *i);
    if (const float* f = std::get_if<float>(&value)) return sqlite3_bind_double(up, 3, *f);
    const std::string& s = std::get<std::string>(value);
    return sqlite3_bind_text(up, 3, s.data(), int(s.size()), SQLITE_STATIC);
}

}  // namespace

// What opening the file gave: a store holding the rows that could be read (with its connection
// and statements only when the file can be written), and why it failed if it did.
struct Store::Opened {
    std::unique_ptr<Store> store;
    int rc = SQLITE_OK;
    std::string why;
    bool whole = false;  // every row was read
};

// close_v2 waits for statements that are still open, so the order in which connection and
// statements are released doesn't matter.
void Store::CloseDb::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void Store::FinalizeStmt::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

std::unique_ptr<Store> Store::in_memory() { return std::unique_ptr<Store>(new Store()); }

std::unique_ptr<Store> Store::open(const fs::path& file) {
    try {
        if (auto store = open_or_set_aside(file)) return store;
    } catch (const std::exception& e) {
        log_error("store: opening " + quote_path(file) + " failed: " + e.what() + "; keeping data in memory");
    }
    return in_memory();
}

std::unique_ptr<Store> Store::open_or_set_aside(const fs::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    // Other folder errors, such as a missing permission, go on to open_file(), whose failure leads
    // to a store that retries. These two end in a store without a path, which flush() never tries
    // to reopen.
    if (ec && (ec == std::errc::not_a_directory || ec == std::errc::file_exists)) {
        // Something else stands where the folder should be: no write will ever land.
        log_error("store: cannot create the folder of " + quote_path(file) + ": " + ec.message() +
                  "; keeping data in memory");
        auto store = in_memory();
        store->stop_saving("the folder of " + quote_path(file) + " cannot be made");
        return store;
    }
    Opened first = open_file(file, OpenMode::write);
    if (first.rc == SQLITE_OK) return std::move(first.store);
    if (fs::is_directory(file, ec)) {
        log_error("store: cannot open " + quote_path(file) + ": " + first.why + "; keeping data in memory");
        auto store = in_memory();
        store->stop_saving(quote_path(file) + " is a folder");
        return store;
    }
    if (!is_damage(first.rc) || !fs::is_regular_file(file, ec)) return open_for_reading(file, std::move(first));
    const fs::path aside = set_aside_name(file);
    std::string why;
    if (!move_aside(file, aside, why)) {
        log_error("store: " + quote_path(file) + " is unusable (" + first.why + ") and could not be moved to " +
                  quote_path(aside) + " (" + why + "); keeping data in memory");
        auto store = in_memory();
        store->stop_saving(quote_path(file) + " is damaged and could not be moved aside");
        return store;
    }
    log_error("store: " + quote_path(file) + " is unusable (" + first.why + "); moved it to " + quote_path(aside) +
              " and started a fresh store");
    Opened fresh = open_file(file, OpenMode::write);
    if (fresh.rc == SQLITE_OK) return std::move(fresh.store);
    return open_for_reading(file, std::move(fresh));
}

// The file cannot be written now: play goes on with what it holds, as far as it reads, and
// flush() opens it for writing again later.
std::unique_ptr<Store> Store::open_for_reading(const fs::path& file, Opened first) {
    const std::string why = first.why;
    Opened best = std::move(first);
    // The normal read-only open comes first. The immutable one takes no locks and watches for no
    // changes, so it can work where lock or shared-memory files can't be made, but it is the last
    // resort.
    for (const OpenMode mode : {OpenMode::read, OpenMode::read_immutable}) {
        if (best.whole) break;
        Opened next = open_file(file, mode);
        // Both read modes report SQLITE_READONLY, so the result is judged by its rows: a whole
        // read wins, otherwise the one with more values. With 3 values so far and 5 from this
        // attempt, the 5 are kept.
        if (next.whole || next.store->values_.size() > best.store->values_.size()) best = std::move(next);
    }
    std::error_code ec;
    // A missing or empty file has no stored values to protect, so it counts as read whole, and
    // memory wins once the file can be written.
    const bool nothing_stored = (!fs::exists(file, ec) && !ec) || (fs::file_size(file, ec) == 0 && !ec);
    std::unique_ptr<Store> store = std::move(best.store);
    // Statements and connection are dropped while the path is kept; flush() takes a path without a
    // connection as the sign to try reopening.
    store->upsert_.reset();
    store->begin_.reset();
    store->commit_.reset();
    store->rollback_.reset();
    store->db_.reset();
    store->path_ = file;
    store->read_whole_ = best.whole || nothing_stored;
    const std::size_t n = store->values_.size();
    log_error("store: cannot write to " + quote_path(file) + " (" + why + "); playing with the " + std::to_string(n) +
              (n == 1 ? " value" : " values") + (store->read_whole_ ? " it holds" : " that could be read") +
              " and retrying");
    store->stop_saving("cannot write to " + quote_path(file) + ": " + why);
    return store;
}

Store::Opened Store::open_file(const fs::path& file, OpenMode mode) {
    Opened o;
    o.store.reset(new Store());
    Store& store = *o.store;
    sqlite3* db = nullptr;
    const std::string name = mode == OpenMode::read_immutable ? immutable_uri(file) : file.string();
    const int flags = mode == OpenMode::write  ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                      : mode == OpenMode::read ? SQLITE_OPEN_READONLY
                                           : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    // SQLite usually hands out a connection even when opening fails, to carry the error message,
    // so it is owned at once and closed in either case.
    store.db_.reset(db);
    if (rc == SQLITE_OK) {
        keep_wal_on_close(db, true);  // a file set aside keeps everything it had
        sqlite3_busy_timeout(db, 100);
        // Set before the first query, while the schema is still unchecked. Defensive mode blocks
        // SQL that could damage the file, and an untrusted schema may not call functions that
        // aren't marked harmless.
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        if (mode == OpenMode::write) rc = check_file(db, o.why);
        // A write-protected file still opens under the read-write flags, silently read-only, so
        // this has to be asked separately.
        if (rc == SQLITE_OK && mode == OpenMode::write && sqlite3_db_readonly(db, "main") == 1) {
            rc = SQLITE_READONLY;
            o.why = "the file is read-only";
        }
        if (rc == SQLITE_OK && mode == OpenMode::write) rc = use_wal(db, file);
    }
    // Taken now because load_rows() below would replace the connection's error message.
    if (rc != SQLITE_OK && o.why.empty()) o.why = one_line(db_error(db));
    // Whatever can be read is worth having, unless the file is damaged.
    if (db && !is_damage(rc)) {
        // Kept apart from rc, so a read that works sets `whole` without hiding why writing failed.
        const int load_rc = load_rows(db, store.values_);
        o.whole = load_rc == SQLITE_OK;
        if (rc == SQLITE_OK) rc = load_rc;
    }
    if (rc == SQLITE_OK && mode == OpenMode::write && !store.prepare_statements()) rc = sqlite3_extended_errcode(db);
    if (rc == SQLITE_OK && mode != OpenMode::write) rc = SQLITE_READONLY;
    if (rc != SQLITE_OK) {
        if (o.why.empty()) o.why = one_line(db_error(db));
        if (rc == SQLITE_OK) rc = SQLITE_ERROR;
        o.rc = rc;
        return o;
    }
    // Reached only when the store can be written. Failed opens keep the log, which may hold
    // commits not yet in the main file.
    keep_wal_on_close(db, false);
    store.path_ = file;
    return o;
}

int Store::load_rows(sqlite3* db, Map& rows) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv", -1, &raw, nullptr);
    if (rc != SQLITE_OK) return rc;
    Stmt select(raw);
    std::string key, why;
    Value value;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        // A bad row costs only its own key and doesn't stop the read from counting as whole. It
        // stays in the file until the game sets the same key.
        if (!read_row(raw, key, value, why)) {
            log_warning("store: skipped " + one_line(why));
            continue;
        }
        rows.try_emplace(std::move(key), Entry{std::move(value), false, true});
    }
    return rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
}

bool Store::prepare_statements() {
    auto prepare = [this](const char* sql, Stmt& out) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        out.reset(raw);
        return rc == SQLITE_OK;
    };
    // The conflict clause needs the key to be the primary key, which check_columns() has
    // confirmed. BEGIN IMMEDIATE takes the write lock at once, so a file in use fails at the start
    // and not halfway through the changes.
    return prepare("INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                   upsert_) &&
           prepare("BEGIN IMMEDIATE", begin_) && prepare("COMMIT", commit_) && prepare("ROLLBACK", rollback_);
}

Store::~Store() { flush(); }

// Null both for a missing key and for one of another type, so getters return the fallback in
// either case and convert nothing: get_float on an int 3 gives the fallback.
template <class T>
const T* Store::find_as(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second.value);
}

std::vector<std::string> Store::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& [key, entry] : values_) out.push_back(key);
    std::sort(out.begin(), out.end());
    return out;
}

bool Store::has_key(std::string_view key) const { return values_.find(key) != values_.end(); }

int Store::get_int(std::string_view key, int fallback) const {
    const int* v = find_as<int>(key);
    return v ? *v : fallback;
}

float Store::get_float(std::string_view key, float fallback) const {
    const float* v = find_as<float>(key);
    return v ? *v : fallback;
}

std::string Store::get_string(std::string_view key, std::string_view fallback) const {
    const std::string* v = find_as<std::string>(key);
    return v ? *v : std::string(fallback);
}

// The value to overwrite for `key`, created if missing and queued for the next flush;
// null (with an error line) when the key holds another type.
template <class T>
T* Store::slot_for_write(std::string_view key, const char* setter) {
    if (key.size() > kMaxStringBytes) {
        log_error("store: a key of " + std::to_string(key.size()) + " bytes is too long; " + setter + " refused");
        return nullptr;
    }
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.try_emplace(std::string(key), Entry{T{}}).first;
    T* slot = std::get_if<T>(&it->second.value);
    if (!slot) {
        log_error("store: key " + quote(key) + " holds " + kind_with_article(it->second.value.index()) + "; " + setter +
                  " refused");
        return nullptr;
    }
    // An entry is queued once between flushes, however often it is set. write_pending() reads the
    // value from the entry, so ten calls write one row with the last value. The queue holds
    // pointers into values_, so a queued entry must not be erased or moved.
    if (!it->second.pending) {
        it->second.pending = true;
        pending_.push_back(&*it);
    }
    return slot;
}

Store::Type Store::type_of(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return Type::none;
    switch (it->second.value.index()) {
        case 0: return Type::integer;
        case 1: return Type::real;
        default: return Type::text;
    }
}

void Store::replace_int(std::string_view key, int value) {
    const auto it = values_.find(key);
    // slot_for_write() refuses a key of another type, so the value is made an int first: a text
    // "7" replaced by 7 ends up an int. set_int() then does the queueing.
    if (it != values_.end() && !std::holds_alternative<int>(it->second.value)) it->second.value = 0;
    set_int(key, value);
}

void Store::set_int(std::string_view key, int value) {
    if (int* slot = slot_for_write<int>(key, "set_int")) *slot = value;
}

void Store::set_float(std::string_view key, float value) {
    // SQLite stores NaN as null, which read_value() would refuse at the next load, and the key
    // would be lost.
    if (std::isnan(value)) {
        log_error("store: key " + quote(key) + ": set_float with NaN refused");
        return;
    }
    if (float* slot = slot_for_write<float>(key, "set_float")) *slot = value;
}

void Store::set_string(std::string_view key, std::string_view value) {
    // Tested before slot_for_write(), which would otherwise create an empty entry and queue it.
    if (value.size() > kMaxStringBytes) {
        log_error("store: key " + quote(key) + ": set_string with " + std::to_string(value.size()) +
                  " bytes refused (the limit is " + std::to_string(kMaxStringBytes) + ")");
        return;
    }
    if (std::string* slot = slot_for_write<std::string>(key, "set_string")) slot->assign(value);
}

void Store::flush() {
    if (pending_.empty()) return;
    if (!db_ && !path_.empty() && !reopen_for_writing()) return;
    std::string why;
    if (db_ && !write_pending(why)) {
        // Only the first of a run of failures is logged; the changes stay queued for the next
        // flush.
        if (!flush_failing_) {
            const char* noun = pending_.size() == 1 ? " change to " : " changes to ";
            log_error("store: writing " + std::to_string(pending_.size()) + noun + quote_path(path_) +
                      " failed: " + why + "; will retry");
        }
        flush_failing_ = true;
        stop_saving("writing to " + quote_path(path_) + " failed: " + why);
        return;
    }
    flush_failing_ = false;
    // A store without a connection keeps its reason for not saving, although its queue is dropped
    // below.
    if (db_) not_saving_.clear();
    for (auto* node : pending_) node->second.pending = false;
    pending_.clear();
}

void Store::stop_saving(std::string why) {
    // The first reason stays until a flush reaches the file, so a later symptom doesn't hide the
    // cause.
    if (not_saving_.empty()) not_saving_ = one_line(std::move(why));
}

// Opens the file for writing again, at most once per retry interval; on success the rows the
// file holds join the ones in memory.
bool Store::reopen_for_writing() {
    const auto now = std::chrono::steady_clock::now();
    if (now < next_retry_) return false;
    // Moved on before the attempt, so a failed one also has to wait. The steady clock keeps
    // changes of the system time out of it.
    next_retry_ = now + retry_interval_;
    std::error_code ec;
    if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);
    Opened again = open_file(path_, OpenMode::write);
    if (again.rc != SQLITE_OK) return false;
    Store& opened = *again.store;
    take_rows_from_file(opened.values_);
    db_ = std::move(opened.db_);
    upsert_ = std::move(opened.upsert_);
    begin_ = std::move(opened.begin_);
    commit_ = std::move(opened.commit_);
    rollback_ = std::move(opened.rollback_);
    log_info("store: " + quote_path(path_) + " can be written again");
    return true;
}

// What memory holds is newer than the file, except for keys the game set without having
// seen the file's value (because the file could not be read whole): there the file's value
// stands, so a first-use default never replaces stored progress.
void Store::take_rows_from_file(Map& rows) {
    for (auto& [key, entry] : rows) {
        const auto it = values_.find(key);
        if (it == values_.end()) {
            values_.try_emplace(key, Entry{std::move(entry.value), false, true});
            continue;
        }
        // Memory wins when the file was read whole or this key came from it. Otherwise, if the
        // file holds 250 and the game set 0 without having seen it, 250 replaces the 0 and the
        // queued write is removed, so that flush() doesn't undo it.
        if (read_whole_ || it->second.from_file) continue;
        it->second.value = std::move(entry.value);
        if (it->second.pending) {
            it->second.pending = false;
            std::erase(pending_, &*it);
        }
    }
    for (auto& [key, entry] : values_) entry.from_file = true;
    read_whole_ = true;
}

bool Store::write_pending(std::string& why) {
    sqlite3* db = db_.get();
    auto run = [](sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        return rc == SQLITE_DONE;
    };
    bool ok = run(begin_.get());
    sqlite3_stmt* up = upsert_.get();
    for (std::size_t i = 0; ok && i < pending_.size(); ++i) {
        ok = bind_change(up, pending_[i]->first, pending_[i]->second.value) == SQLITE_OK && run(up);
        // The bound key and text are pointers into the map, not copies, so they are let go as soon
        // as the row is written or has failed.
        sqlite3_clear_bindings(up);
    }
    if (ok) ok = run(commit_.get());
    if (ok) {
        store_file_committed();
        return true;
    }
    // Read before the rollback, which would replace the message.
    why = sqlite3_errmsg(db);
    // Autocommit is off only inside a transaction. It is on when BEGIN failed or when SQLite has
    // already rolled back by itself, as it may on a full disk, and a ROLLBACK would then fail.
    if (!sqlite3_get_autocommit(db)) run(rollback_.get());
    return false;
}

}  // namespace eng
