// The word tables as data: one file per language under assets/lang, read and
// checked once per run. A bad or missing entry costs one log line per file and
// takes the English text, so every table always holds every key.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace words {

struct Language {
    int id;                       // the value of the stored "language_selected"
    std::string_view table_class; // the table component's name
    std::string_view file;        // under the asset folder
};

// The nine languages of the language panel, ids 1 to 9 in order.
std::span<const Language> languages();
// The language of an id, or null for any other id (0 included).
const Language* language_by_id(int id);

// The English texts of every key, the default of every table.
std::vector<std::string> english_texts();

// One table file's text checked entry by entry; always key_count texts.
// `source` names the file in the log line.
std::vector<std::string> read_table(std::string_view json, std::string_view source);

// The texts of a language id (1..9), read from the asset folder on first use and
// kept for the run; English texts for any other id.
const std::vector<std::string>& table_texts(int id);

}  // namespace words
