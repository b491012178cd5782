// The text component of every translated label: each time its object is enabled
// it reads the stored language and rewrites the label, from a word table or from
// the label's own texts, with Arabic shaped for left-to-right drawing and laid out
// right to left.
#pragma once
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "game/localisation/word_keys.h"

namespace eng {
template <class T>
class Describe;
class Text;
}  // namespace eng

class Language_Changer : public eng::Component {
public:
#define MM_WORD_ENUM_ROW(name, english) name,
    enum Word_is { MM_WORD_KEYS(MM_WORD_ENUM_ROW) };
#undef MM_WORD_ENUM_ROW

    static void describe(eng::Describe<Language_Changer>& d);
    void on_enable() override;

    // False when any own text is empty (true for none).
    bool CheckForFills() const;
    // A word table's answer: shown on the label (shaped for Arabic).
    void translated_text_is(std::string temp);

    bool is_own_text = false;
    std::vector<std::string> extra_text;     // indexed by language id, 0 to 9
    std::vector<std::string> typesStrings;   // the key names, rebuilt on each enable
    Word_is word_text_is = RateUs;
    static int language_number;              // the language read at the last enable
    eng::Ref<eng::Text> my_text;
    int selected_text_count_is = 0;

private:
    void apply_language();
    void ask_word_table();
    bool uses_own_text() const;
    void show_own_text();
    void show(std::string text);
    std::string where() const;
    friend std::string label_text_in(const Language_Changer& label, int language, const std::string& authored);
};

// What the label shows in a language, as the text widget gets it: its own text or
// its key's table text, shaped for Arabic; `authored` when the language picks nothing.
// For checks that go through every label in every language.
std::string label_text_in(const Language_Changer& label, int language, const std::string& authored);

// The Arabic language id, the only one shaped right to left.
inline constexpr int arabic_language_id = 5;
