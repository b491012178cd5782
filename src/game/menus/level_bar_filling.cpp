/*
 * Fills in the header once at start: mission progress from the key store, then the picture and
 * name for the selected weapon. The pictures are borrowed from the mission HUD or, where there is
 * none, from the main menu, and must be fetched before the character is shown. Nothing here
 * redraws later, so a change of weapon or progress after start does not reach the header by
 * itself.
 */
#include "game/menus/level_bar_filling.h"

#include <algorithm>
#include <type_traits>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/platform/store.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"
#include "game/menus/main_menu_controller.h"
#include "game/common/find_tagged.h"
#include "game/mission/in_game_gui.h"
#include "game/state/game_data.h"
#include "game/common/tags.h"
#include "game/state/stored_keys.h"

namespace {
// The main menu's header pictures, once the menu is a component carrying them.
template <class Menu>
void copy_menu_sprites(const eng::GameObject& root, std::vector<eng::AssetId>& out) {
    // The copy is compiled in only if Menu is a component with this member; for any other type the
    // function does nothing.
    if constexpr (std::is_base_of_v<eng::Component, Menu> && requires(Menu& m) { m.header_player_sprites; }) {
        if (const Menu* menu = root.get_component<Menu>()) out = menu->header_player_sprites;
    }
}
}  // namespace

void Level_Bar_Filling::describe(eng::Describe<Level_Bar_Filling>& d) {
    // player_sprites is left out because start fills it from the HUD or the menu.
    d.field("progressBar", &Level_Bar_Filling::progressBar);
    d.field("levelNo", &Level_Bar_Filling::levelNo);
    d.field("playerBg", &Level_Bar_Filling::playerBg);
    d.field("playerName", &Level_Bar_Filling::playerName);
}

std::string Level_Bar_Filling::character_name(int weapon_number) {
    // Zero and negative numbers share the first name, in step with show_character, which uses
    // picture 1 for them.
    if (weapon_number <= 1) return "CYLON-62";
    if (weapon_number == 2) return "KRYTEN";
    if (weapon_number == 3) return "RO-BUSTER-89";
    return {};
}

void Level_Bar_Filling::start() {
    show_unlocked_missions();
    take_player_sprites();
    show_character();
}

void Level_Bar_Filling::show_unlocked_missions() {
    eng::Store& store = eng::store();
    // A store without the key counts as one unlocked mission, so a new player sees 1 and not 0.
    const int unlocked = keys::has(store, keys::levels_unlocked) ? keys::get(store, keys::levels_unlocked) : 1;
    if (eng::Image* bar = progressBar.get())
        bar->set_fill_amount(static_cast<float>(unlocked) / static_cast<float>(full_bar_missions));
    if (eng::Text* number = levelNo.get()) number->set_text(std::to_string(unlocked));
}

void Level_Bar_Filling::take_player_sprites() {
    // A HUD object settles the source even when it carries no InGameGUI; the menu is not tried
    // then, and the list stays as it was.
    if (eng::GameObject* hud = common::tagged(tags::ingamegui)) {
        if (const InGameGUI* gui = hud->get_component<InGameGUI>()) player_sprites = gui->header_player_sprites;
        return;
    }
    copy_menu_sprites<main_menu_controller>(transform().root(), player_sprites);
}

void Level_Bar_Filling::show_character() {
    const int weapon = game_data::Instance()->get_ist_weapon_no();
    // Pictures are indexed by weapon number from 1, so entry 0 is not used. The size check below
    // also covers an empty list.
    const int picture = std::max(weapon, 1);
    if (eng::Image* background = playerBg.get()) {
        if (picture < static_cast<int>(player_sprites.size()))
            background->sprite = player_sprites[picture];
        else
            eng::log_warning("Level_Bar_Filling: no player picture for weapon " + std::to_string(weapon) +
                             "; the authored picture stays");
    }
    const std::string name = character_name(weapon);
    // An empty name, as for weapon 4, leaves the label's own text in place.
    if (eng::Text* label = playerName.get(); label && !name.empty()) label->set_text(name);
}

MM_COMPONENT(Level_Bar_Filling)
