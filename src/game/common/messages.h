// Named messages that cross areas, each interned once: the sender and the
// receiver's describe table use the same constant. These are the messages of a
// shot, from the fire button to the coins of a won mission.
#pragma once
#include "engine/name.h"

namespace msg {

inline const eng::Name shoot_pressed{"shoot_pressed"};    // fire button -> FPSInputController
inline const eng::Name Shoot{"Shoot"};                    // -> WeaponHolder, the current Gun
inline const eng::Name start_shooting{"start_shooting"};  // the first shot alarms every soldier
inline const eng::Name damage_is{"damage_is"};            // a bullet delivers its damage to a soldier
inline const eng::Name make_damage{"make_damage"};        // ... or to a barrel (and the player)
inline const eng::Name TakeDamage{"TakeDamage"};          // blast damage to a kit soldier
inline const eng::Name CheckForWaves{"CheckForWaves"};    // a kill asks the wave manager to go on
inline const eng::Name enable_next_wave{"enable_next_wave"};
inline const eng::Name Mission_Success{"Mission_Success"};  // the last wave is down -> mission_outcome
inline const eng::Name player_won{"player_won"};            // a win reported to GameManager
inline const eng::Name player_dead{"player_dead"};          // the player's health ran out -> GameManager
inline const eng::Name game_lost_called{"game_lost_called"};  // a scripted failure -> GameManager
inline const eng::Name send_msg_for_game_end{"send_msg_for_game_end"};  // GameManager's own delayed end
inline const eng::Name game_is_ended{"game_is_ended"};      // the end panel and coins (GameManager calls it)
inline const eng::Name calculate_scores{"calculate_scores"};
inline const eng::Name update_soldier_killed{"update_soldier_killed"};  // a controller soldier's kill -> the HUD


// Calls from a lower area to an upper one's component, by name.
inline const eng::Name stop{"stop"};                  // the assault walk -> Gun: lower the weapon
inline const eng::Name active_panel{"active_panel"};  // the assault walk -> Gun: show its panel again
inline const eng::Name look_off{"look_off"};          // an enemy's focus effect -> MouseLook: look control off

}  // namespace msg
