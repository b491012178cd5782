// What the areas below the mission need of its HUD (the object tagged
// "ingamegui"): the run mode (-1 before the start button, 0 in play, 1 paused,
// 2 ended), whether the mission's end is called, and the mission's rocket total.
// The mission's HUD fills the hooks in; without a HUD component nothing is known.
#pragma once
#include <optional>

namespace eng {
class GameObject;
}

namespace hud_link {

inline constexpr int in_play = 0;

struct Hooks {
    std::optional<int> (*mode)(const eng::GameObject& hud) = nullptr;
    bool (*end_called)(const eng::GameObject& hud) = nullptr;
    bool (*set_total_level_rockets)(eng::GameObject& hud, int rockets) = nullptr;
};
Hooks& hooks();

// The HUD's run mode; none when there is no HUD object or no HUD on it.
std::optional<int> mode(const eng::GameObject* hud);
// True once the mission's end has been called on that HUD object.
bool end_called(const eng::GameObject* hud);
// Gives the HUD the mission's rocket total; false when there is no HUD to take it.
bool set_total_level_rockets(eng::GameObject* hud, int rockets);

}  // namespace hud_link
