/*
 * Rewrites a label each time its object is enabled. apply_language reads the stored language, then
 * takes one of two paths: the label's own texts are indexed by language directly, while a word key
 * goes to words::ask_table, whose answer arrives through translated_text_is. Both paths end in
 * show, which takes the writing direction from the shared language_number, so the language must be
 * read before either starts. label_text_in makes the same choice for a given language without
 * touching the widget.
 */
#include "game/localisation/language_changer.h"

#include <algorithm>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/platform/store.h"
#include "engine/statics.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_shaping.h"
#include "engine/world.h"
#include "game/common/messages.h"
#include "game/localisation/language_table.h"
#include "game/localisation/word_tables.h"
#include "game/menus/menu_common.h"
#include "game/state/stored_keys.h"

int Language_Changer::language_number = 0;

static void reset_language_changer_statics() { Language_Changer::language_number = 0; }
MM_STATICS(reset_language_changer_statics)

void Language_Changer::describe(eng::Describe<Language_Changer>& d) {
    d.field("is_own_text", &Language_Changer::is_own_text);
    d.field("extra_text", &Language_Changer::extra_text);
    d.field("word_text_is", &Language_Changer::word_text_is);
    d.method<&Language_Changer::CheckForFills>("CheckForFills");
    d.method<&Language_Changer::translated_text_is>(msg::translated_text_is);
}
MM_COMPONENT(Language_Changer)

void Language_Changer::on_enable() { apply_language(); }

bool Language_Changer::CheckForFills() const {
    // An empty list passes, as it holds no empty text; uses_own_text therefore tests for an empty
    // list itself.
    return std::none_of(extra_text.begin(), extra_text.end(), [](const std::string& t) { return t.empty(); });
}

// A label whose own texts are all filled in always uses them.
bool Language_Changer::uses_own_text() const { return is_own_text || (!extra_text.empty() && CheckForFills()); }

void Language_Changer::apply_language() {
    // The result is written back to the field, so a label once found to use its own texts keeps
    // doing so on later enables.
    is_own_text = uses_own_text();
    language_number = keys::get(eng::store(), keys::language_selected);
    // Must come before either path, because show does nothing without a text widget.
    if (eng::Text* t = get_component<eng::Text>()) my_text = eng::Ref<eng::Text>(t);
    if (is_own_text) show_own_text();
    else ask_word_table();
}

void Language_Changer::ask_word_table() {
    typesStrings.clear();
    for (const words::Key& k : words::keys()) typesStrings.emplace_back(k.name);
    const int value = static_cast<int>(word_text_is);
    // The value is checked as a number because an enum field can hold one that names no key; -1
    // then records that none was selected.
    if (value < 0 || value >= words::key_count) {
        eng::log_warning("Language_Changer on " + where() + ": word_text_is " + std::to_string(value) +
                         " is not a key; text left as authored");
        selected_text_count_is = -1;
        return;
    }
    selected_text_count_is = value;
    // Any id outside 1..9 (0: no choice stored) leaves the authored text.
    words::ask_table(language_number, selected_text_count_is, game_object());
}

void Language_Changer::show_own_text() {
    if (!my_text.get()) return;
    // Own texts are indexed from 0, so language 5 takes the sixth entry. Language 0 is valid here,
    // though it has no word table.
    if (language_number < 0 || language_number >= static_cast<int>(extra_text.size())) {
        eng::log_warning("Language_Changer on " + where() + ": no own text for language " +
                         std::to_string(language_number) + "; text left as authored");
        return;
    }
    show(extra_text[static_cast<std::size_t>(language_number)]);
}

void Language_Changer::translated_text_is(std::string temp) {
    if (!my_text.get()) return;
    show(std::move(temp));
}

void Language_Changer::show(std::string text) {
    eng::Text* t = my_text.get();
    if (!t) return;
    const bool arabic = language_number == arabic_language_id;
    // Set on every change, so a label that last showed Arabic returns to left to right in another
    // language.
    t->right_to_left = arabic;
    t->set_text(arabic ? eng::shape_rtl(text) : std::move(text));
}

std::string label_text_in(const Language_Changer& label, int language, const std::string& authored) {
    std::string text;
    if (label.uses_own_text()) {
        // The authored text goes back as it is, unshaped even for Arabic, just as the live label
        // leaves it alone.
        if (language < 0 || language >= static_cast<int>(label.extra_text.size())) return authored;
        text = label.extra_text[static_cast<std::size_t>(language)];
    } else {
        const int key = static_cast<int>(label.word_text_is);
        if (!words::language_by_id(language) || key < 0 || key >= words::key_count) return authored;
        text = words::table_texts(language)[static_cast<std::size_t>(key)];
    }
    return language == arabic_language_id ? eng::shape_rtl(text) : text;
}

std::string Language_Changer::where() const { return "\"" + std::string(game_object().name()) + "\""; }
