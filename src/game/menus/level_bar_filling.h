// The header's level bar, in the main menu and in the mission HUD: how many
// missions are unlocked (as a fill out of 35 and as a number) and the picture
// and name of the player character that goes with the selected weapon.
#pragma once
#include <string>
#include <vector>

#include "engine/asset.h"
#include "engine/component.h"
#include "game/common/mission_numbers.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
class Image;
class Text;
}  // namespace eng

class Level_Bar_Filling : public eng::Component {
public:
    static void describe(eng::Describe<Level_Bar_Filling>& d);
    void start() override;

    // The bar is full when every mission of both campaigns is open.
    static constexpr int full_bar_missions = missions::last;
    // The character's name for a weapon number; empty where the name stays as authored.
    static std::string character_name(int weapon_number);

    eng::Ref<eng::Image> progressBar;
    eng::Ref<eng::Text> levelNo;
    eng::Ref<eng::Image> playerBg;
    eng::Ref<eng::Text> playerName;
    std::vector<eng::AssetId> player_sprites;  // runtime: the HUD's or the main menu's pictures

private:
    void show_unlocked_missions();
    void take_player_sprites();
    void show_character();
};
