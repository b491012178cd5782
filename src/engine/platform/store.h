// The game's persistent key-value store: typed keys (int, float, string) read from
// memory and written through to one SQLite file, in one transaction per flush.
// A broken file is set aside and a fresh store begins; the game always gets a store.
#pragma once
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
    // Opens (or creates, folders included) the store at `file`. Never throws: a corrupt file
    // is moved aside, and if no file can be used the store lives in memory only.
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

    // Writes every pending change in one transaction. On failure the changes stay pending.
    void flush();
    std::size_t pending_writes() const { return pending_.size(); }
    const std::filesystem::path& path() const { return path_; }

private:
    using Value = std::variant<int, float, std::string>;
    struct Entry {
        Value value;
        bool pending = false;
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
    Store() = default;
    static Opened open_file(const std::filesystem::path& file);
    static std::unique_ptr<Store> open_or_set_aside(const std::filesystem::path& file);
    bool load_rows();
    bool prepare_statements();
    bool write_pending(std::string& why);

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
};

}  // namespace eng
