/*
 * Loads a language's texts from its JSON file on first use and keeps them for later calls.
 * table_texts finds the language's slot in the cache; if it is empty, load_file reads the file and
 * read_table lays the usable entries over a full set of English texts. The result therefore has a
 * text for each key, in key order, whatever the file holds, and can be indexed by key. Problems
 * are logged and never stop the load.
 */
#include "game/localisation/language_table.h"

#include <array>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/statics.h"
#include "engine/text_util.h"
#include "engine/world.h"
#include "game/localisation/word_keys.h"

namespace words {
namespace {

// The ids double as cache slots, so nine rows need ids from 1 to 9. Slot 0 is left for ids that
// match no row.
constexpr std::array<Language, 9> all_languages{{
    {1, "English", "lang/english.json"},
    {2, "Chinese", "lang/chinese.json"},
    {3, "Turkey", "lang/turkish.json"},
    {4, "Russia", "lang/russian.json"},
    {5, "Arabic", "lang/arabic.json"},
    {6, "Spanish", "lang/spanish.json"},
    {7, "Vietniem", "lang/vietnamese.json"},
    {8, "Indonesia", "lang/indonesian.json"},
    {9, "Japanese", "lang/japanese.json"},
}};

constexpr std::size_t max_file_bytes = 1 << 20;
constexpr std::size_t max_text_bytes = 512;
constexpr std::size_t max_named_problems = 5;

// A usable text: short, and no control characters other than line breaks.
bool usable_text(const std::string& s) {
    // The limit counts bytes, not characters: at three UTF-8 bytes each, 512 bytes hold 170
    // characters.
    if (s.empty() || s.size() > max_text_bytes) return false;
    // Read as unsigned because the bytes of non-English letters are 0x80 and above; as signed
    // chars they would be negative and look like control characters.
    for (unsigned char c : s)
        if ((c < 0x20 && c != '\n') || c == 0x7F) return false;
    return true;
}

// Collects the entries a file gets wrong and reports them in one line.
class Problems {
public:
    void add(std::string_view what) {
        // Only the first five names are kept, while the count goes on: seven problems are reported
        // as 7, with five names and an ellipsis.
        if (names_.size() < max_named_problems) names_.push_back(eng::loggable(what, 48));
        ++count_;
    }
    void report(std::string_view source) const {
        if (count_ == 0) return;
        std::string line = "Language table " + std::string(source) + ": " + std::to_string(count_) +
                           " bad or missing entries (";
        for (std::size_t i = 0; i < names_.size(); ++i) line += (i ? ", " : "") + names_[i];
        if (count_ > static_cast<int>(names_.size())) line += ", ...";
        eng::log_warning(line + "); English text used for them");
    }

private:
    std::vector<std::string> names_;
    int count_ = 0;
};

// Parses without keeping anything nested deeper than the texts object.
nlohmann::json parse_shallow(std::string_view json) {
    // The root is at depth 0 and the texts object at 1, so its entries come at depth 2. An object
    // nested among them loses its contents and is later reported as bad.
    auto keep_shallow = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) { return depth <= 2; };
    // The last argument turns exceptions off: broken JSON gives a discarded value, which
    // read_table tests for.
    return nlohmann::json::parse(json.begin(), json.end(), keep_shallow, false);
}

// An empty optional means not loaded yet, which a plain vector could not tell apart from an empty
// table.
std::array<std::optional<std::vector<std::string>>, all_languages.size() + 1>& cache() {
    static std::array<std::optional<std::vector<std::string>>, all_languages.size() + 1> tables;
    return tables;
}

void reset_language_table_statics() {
    for (auto& t : cache()) t.reset();
}
MM_STATICS(reset_language_table_statics)

std::vector<std::string> load_file(const Language& lang) {
    const std::string source(lang.file);
    std::string text;
    if (!eng::read_text_file(eng::world().asset_dir() / lang.file, text)) {
        eng::log_warning("Language table " + source + " not found; English text used");
        return english_texts();
    }
    if (text.size() > max_file_bytes) {
        eng::log_warning("Language table " + source + " is too large; English text used");
        return english_texts();
    }
    return read_table(text, source);
}

}  // namespace

std::span<const Language> languages() { return all_languages; }

const Language* language_by_id(int id) {
    for (const Language& l : all_languages)
        if (l.id == id) return &l;
    return nullptr;
}

std::vector<std::string> english_texts() {
    std::vector<std::string> texts;
    texts.reserve(key_count);
    for (const Key& k : keys()) texts.emplace_back(k.english);
    return texts;
}

std::vector<std::string> read_table(std::string_view json, std::string_view source) {
    // Starting from English means an entry that is skipped below simply keeps its English text.
    std::vector<std::string> texts = english_texts();
    const nlohmann::json doc = parse_shallow(json);
    if (doc.is_discarded()) {
        eng::log_warning("Language table " + std::string(source) + " is not valid JSON; English text used");
        return texts;
    }
    const auto entries = doc.is_object() ? doc.find("texts") : doc.end();
    if (!doc.is_object() || entries == doc.end() || !entries->is_object()) {
        eng::log_warning("Language table " + std::string(source) +
                         " is not an object with a \"texts\" object; English text used");
        return texts;
    }
    std::vector<bool> found(key_count, false);
    Problems problems;
    for (const auto& [name, value] : entries->items()) {
        const int index = index_of(name);
        if (index < 0) {
            problems.add(name + " unknown");
            continue;
        }
        // Marked before the value is checked, so a bad entry is not reported a second time as
        // missing.
        found[index] = true;
        // An unused key may be left blank without being reported, and it keeps its English text.
        if (is_unused(index) && value.is_string() && value.get_ref<const std::string&>().empty()) continue;
        if (!value.is_string() || !usable_text(value.get_ref<const std::string&>())) {
            problems.add(name + " bad");
            continue;
        }
        texts[index] = value.get<std::string>();
    }
    for (int i = 0; i < key_count; ++i)
        if (!found[i] && !is_unused(i)) problems.add(std::string(keys()[i].name) + " missing");
    problems.report(source);
    return texts;
}

const std::vector<std::string>& table_texts(int id) {
    const Language* lang = language_by_id(id);
    auto& slot = cache()[lang ? lang->id : 0];
    // A failed load is kept as well, so a file that is not found is looked for and logged once,
    // not on every call, until the cache is reset. The reset also ends the life of the list
    // returned here.
    if (!slot) slot = lang ? load_file(*lang) : english_texts();
    return *slot;
}

}  // namespace words
