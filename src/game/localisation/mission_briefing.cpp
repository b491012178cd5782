/*
 * Shows the briefing line of the mission in play on the label when the component is enabled. The
 * mission number becomes a word key, the key goes to the label's Language_Changer, and the stored
 * language's table is asked to answer the label by message. If no table can be asked, or the label
 * has no Language_Changer to receive the answer, the English text is set directly. A mission
 * without a line leaves the label blank.
 */
#include "game/localisation/mission_briefing.h"

#include <string>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/platform/store.h"
#include "engine/ui/graphic.h"
#include "game/common/mission_numbers.h"
#include "game/common/run_state.h"
#include "game/localisation/language_changer.h"
#include "game/localisation/word_keys.h"
#include "game/localisation/word_tables.h"
#include "game/state/stored_keys.h"

void mission_briefing::describe(eng::Describe<mission_briefing>&) {}
MM_COMPONENT(mission_briefing)

static_assert(words::briefing_count == missions::last, "one briefing line per mission");

namespace words {
// Builds the key's name and looks it up, so the rows may move in the list without a change here:
// mission 7 gives "Brief7", which stands at index 115. The range check comes first, so 0 or 61
// gives -1 without a search.
int briefing_key(int mission) {
    if (mission < 1 || mission > briefing_count) return -1;
    return index_of("Brief" + std::to_string(mission));
}
}  // namespace words

void mission_briefing::on_enable() {
    eng::Text* text = get_component<eng::Text>();
    if (!text) {
        eng::log_warning("mission_briefing on " + game_object().name() + ": no Text to show the briefing on");
        return;
    }
    const int key = words::briefing_key(run::level_no);
    // Clears the label, so that the text it was built with or an earlier briefing does not stay up
    // for a mission without a line.
    if (key < 0) {
        text->set_text("");
        return;
    }
    // The key is set on the changer before the table is asked, so the label already holds the
    // right key when the answer arrives.
    if (auto* changer = get_component<Language_Changer>())
        changer->word_text_is = static_cast<Language_Changer::Word_is>(key);
    // The table answers with "translated_text_is", which the label's Language_Changer shows.
    const int language = keys::get(eng::store(), keys::language_selected);
    // This has to come before ask_table, because the table sends its answer during that call.
    Language_Changer::language_number = language;  // the label shapes its answer by it
    // The order of the test matters: without a Language_Changer the table is not asked at all, and
    // a language id outside 1 to 9 makes ask_table return false. Both cases end in the English
    // text of the same key.
    if (!get_component<Language_Changer>() || !words::ask_table(language, key, game_object()))
        text->set_text(std::string(words::keys()[static_cast<std::size_t>(key)].english));
}
