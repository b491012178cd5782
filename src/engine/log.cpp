/*
 * Sends each line through log_line, which counts it, echoes it to stderr if wanted and copies it
 * to the live captures. The captures form a linked stack headed by g_capture, so they must be
 * destroyed in the reverse of the order they were made.
 */
#include "engine/log.h"

#include <cstdio>

namespace eng {
namespace {
LogCapture* g_capture = nullptr;
// Indexed by LogLevel's value, so a new level needs a larger array and a wider reset.
int g_counts[3] = {0, 0, 0};
bool g_echo = true;
const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::warning: return "warning: ";
        case LogLevel::error: return "error: ";
        default: return "";
    }
}
}  // namespace

void log_line(LogLevel level, std::string_view text) {
    ++g_counts[static_cast<int>(level)];
    // The length is passed along because a string_view need not end in a null character.
    if (g_echo) std::fprintf(stderr, "%s%.*s\n", prefix(level), int(text.size()), text.data());
    // Walks outwards from the innermost capture, giving each its own copy; turning the echo off
    // does not affect this.
    for (LogCapture* c = g_capture; c; c = c->outer_) c->entries_.push_back({level, std::string(text)});
}

void log_info(std::string_view text) { log_line(LogLevel::info, text); }
void log_warning(std::string_view text) { log_line(LogLevel::warning, text); }
void log_error(std::string_view text) { log_line(LogLevel::error, text); }

int log_count(LogLevel level) { return g_counts[static_cast<int>(level)]; }
void reset_log_counts() { g_counts[0] = g_counts[1] = g_counts[2] = 0; }
void set_log_echo(bool echo) { g_echo = echo; }

LogCapture::LogCapture() : outer_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = outer_; }

bool LogCapture::contains(std::string_view fragment) const { return count_containing(fragment) > 0; }

int LogCapture::count_containing(std::string_view fragment) const {
    int n = 0;
    for (const auto& e : entries_)
        if (e.text.find(fragment) != std::string::npos) ++n;
    return n;
}

int LogCapture::count(LogLevel level) const {
    int n = 0;
    for (const auto& e : entries_)
        if (e.level == level) ++n;
    return n;
}

}  // namespace eng
