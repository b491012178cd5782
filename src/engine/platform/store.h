// The game's persistent key-value store: typed keys (int, float, string) read from
// memory and written through to one SQLite file, in one transaction per flush.
// Only a file SQLite finds damaged (or not ours) is set aside for a fresh store; on I/O
// errors, a read-only file or folder or a full disk the file is kept, play goes on with
// the values that could be read, and the writes are retried until they land.
#pragma once
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class Store {
public:
    // Opens (or creates, folders included) the store at `file`. Never throws: a damaged file
    // is moved aside; a file that cannot be written is read as far as it can be and opened
    // for writing again on later flushes; if no file can be used the store lives in memory only.
    static std::unique_ptr<Store> open(const std::filesystem::path& file);
    // A store with no file behind it; path() is empty.
    static std::unique_ptr<Store> in_memory();

    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store();  // flushes

    bool has_key(std::string_view key) const;
    // A missing key, or one holding another type, reads as the fallback.
    int get_int(std::string_view key, int fallback = 0) const;
    float get_float(std::string_view key, float fallback = 0.0f) const;
    std::string get_string(std::string_view key, std::string_view fallback = "") const;

    // A key keeps its first type: setting it with another type is refused with an error line.
    // Keys and strings longer than kMaxStringBytes are refused too.
    static constexpr std::size_t kMaxStringBytes = std::size_t(1) << 24;
    void set_int(std::string_view key, int value);
    void set_float(std::string_view key, float value);  // NaN is refused
    void set_string(std::string_view key, std::string_view value);

    // Every key held, in order (a replay's snapshot of the store it started on).
    std::vector<std::string> keys() const;
    // What a key holds, for checks of stored values.
    enum class Type { none, integer, real, text };
    Type type_of(std::string_view key) const;
    // Repairs a stored value: the value replaces what the key holds, whatever its type.
    void replace_int(std::string_view key, int value);

    // Writes every pending change in one transaction. On failure the changes stay pending;
    // a store that could not open its file for writing tries again at most once per
    // retry_interval (the writes of an open file are retried on every flush).
    void flush();
    std::size_t pending_writes() const { return pending_.size(); }
    const std::filesystem::path& path() const { return path_; }
    void set_retry_interval(std::chrono::milliseconds interval) { retry_interval_ = interval; }

    // False while progress does not reach a file (it cannot be written, or there is none
    // though one was asked for); not_saving_reason() then says why, in one line.
    bool saving() const { return not_saving_.empty(); }
    const std::string& not_saving_reason() const { return not_saving_; }

private:
    using Value = std::variant<int, float, std::string>;
    struct Entry {
        Value value;
        bool pending = false;
        bool from_file = false;  // read from the file, or the file was read whole before it was set
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

    struct CloseDb {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStmt {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Db = std::unique_ptr<sqlite3, CloseDb>;
    using Stmt = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

    struct Opened;
    // For writing (creating the file), for reading, or for reading a file in a folder where
    // not even the journal's shared memory can be made.
    enum class OpenMode { write, read, read_immutable };
    Store() = default;
    static Opened open_file(const std::filesystem::path& file, OpenMode mode);
    static std::unique_ptr<Store> open_or_set_aside(const std::filesystem::path& file);
    static std::unique_ptr<Store> open_for_reading(const std::filesystem::path& file, Opened first);
    static int load_rows(sqlite3* db, Map& rows);
    bool prepare_statements();
    bool write_pending(std::string& why);
    bool reopen_for_writing();
    void take_rows_from_file(Map& rows);
    void stop_saving(std::string why);

    template <class T>
    const T* find_as(std::string_view key) const;
    template <class T>
    T* slot_for_write(std::string_view key, const char* setter);

    std::filesystem::path path_;
    Db db_;  // declared before the statements so it closes after them
    Stmt upsert_, begin_, commit_, rollback_;
    Map values_;
    std::vector<Map::value_type*> pending_;  // map nodes stay put, and nothing is erased
    bool flush_failing_ = false;
    bool read_whole_ = true;  // every row of the file was read (false after a failed read)
    std::string not_saving_;
    std::chrono::milliseconds retry_interval_{1000};
    std::chrono::steady_clock::time_point next_retry_{};
};

}  // namespace eng
