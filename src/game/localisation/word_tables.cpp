/*
 * Answers a request for one word in one language. ask_table picks the table class by language id,
 * gets its shared instance, has it filled from table_texts, and then lets it send the text to the
 * asking object as a message. The fill has to come before the question, because a table starts out
 * empty and an empty table answers nothing.
 */
#include "game/localisation/word_tables.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/object.h"
#include "game/common/messages.h"
#include "game/localisation/language_table.h"
#include "game/localisation/word_keys.h"

// Four of the classes take a component name that differs from the class name, such as "Turkey" for
// Turkish and "Vietniem" for Vietnamese. Renaming the C++ class would leave these strings as they
// are.
MM_COMPONENT(English)
MM_COMPONENT(Chinese)
MM_COMPONENT_NAMED(Turkish, "Turkey")
MM_COMPONENT_NAMED(Russian, "Russia")
MM_COMPONENT(Arabic)
MM_COMPONENT(Spanish)
MM_COMPONENT_NAMED(Vietnamese, "Vietniem")
MM_COMPONENT_NAMED(Indonesian, "Indonesia")
MM_COMPONENT(Japanese)

namespace words {

// The requested count only decides whether the warning is logged; it never changes the size of the
// result. A request for 96 logs a line and still yields all 169 texts.
void fill_table(std::vector<std::string>& texts, int id, int requested) {
    // Fewer entries than keys would cut the table short: it always holds every key.
    if (requested < key_count)
        eng::log_warning("Word table asked for " + std::to_string(requested) + " entries; it keeps all " +
                         std::to_string(key_count));
    // The assignment copies the kept texts, so the component owns its own list and the shared one
    // stays untouched.
    texts = table_texts(id);
}

void answer(const std::vector<std::string>& texts, int index, eng::GameObject* receiver) {
    // The negative test runs before the index is used on the vector, and the size is cast to int
    // so that the comparison stays signed. On a table not yet filled the size is 0, so even index
    // 0 sends nothing.
    if (!receiver || index < 0 || index >= static_cast<int>(texts.size())) return;
    // An unused slot has no text to show: the label keeps what it has.
    if (texts[index].empty()) return;
    receiver->send_message(msg::translated_text_is, texts[index]);
}

namespace {
template <class T>
void ask(int index, eng::GameObject& receiver) {
    // The table is refilled on each request, which costs a copy of the list but means the answer
    // does not depend on someone having filled it earlier. Passing key_count keeps the warning in
    // fill_table quiet.
    T* table = T::Instance();
    table->save_words(key_count);
    table->what_is_translataion(index, &receiver);
}
}  // namespace

// True means that a table was asked, not that a text was sent: an unused slot or an index out of
// range still returns true while the receiver hears nothing. Id 0, like any id without a case,
// returns false, and the caller has to supply its own text.
bool ask_table(int id, int index, eng::GameObject& receiver) {
    switch (id) {
        case English::language_id: ask<English>(index, receiver); return true;
        case Chinese::language_id: ask<Chinese>(index, receiver); return true;
        case Turkish::language_id: ask<Turkish>(index, receiver); return true;
        case Russian::language_id: ask<Russian>(index, receiver); return true;
        case Arabic::language_id: ask<Arabic>(index, receiver); return true;
        case Spanish::language_id: ask<Spanish>(index, receiver); return true;
        case Vietnamese::language_id: ask<Vietnamese>(index, receiver); return true;
        case Indonesian::language_id: ask<Indonesian>(index, receiver); return true;
        case Japanese::language_id: ask<Japanese>(index, receiver); return true;
        default: return false;
    }
}

}  // namespace words
