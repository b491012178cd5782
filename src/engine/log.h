// The engine's log: info, warning and error lines, echoed to stderr and
// counted. Tests capture lines with LogCapture to check what was reported.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { info, warning, error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

void log_info(std::string_view text);
void log_warning(std::string_view text);
void log_error(std::string_view text);
void log_line(LogLevel level, std::string_view text);

// Lines of each level written since program start (or the last reset).
int log_count(LogLevel level);
void reset_log_counts();

// Echo to stderr (on by default; the runner's quiet mode turns it off).
void set_log_echo(bool echo);

// Collects every line written while it lives; captures nest.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    bool contains(std::string_view fragment) const;
    int count_containing(std::string_view fragment) const;
    int count(LogLevel level) const;
    void clear() { entries_.clear(); }

private:
    friend void log_line(LogLevel, std::string_view);
    std::vector<LogEntry> entries_;
    LogCapture* outer_ = nullptr;
};

}  // namespace eng
