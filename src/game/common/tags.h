// The scene tags that several areas look up, each interned once. Use these at
// both ends: where a scene or a component sets a tag and where code finds it.
#pragma once
#include "engine/name.h"

namespace tags {

inline const eng::Name player{"Player"};                    // the player (health, look, duck, weapon holder)
inline const eng::Name ingamegui{"ingamegui"};              // the HUD object (InGameGUI, GameManager, mission_outcome)
inline const eng::Name env{"env"};                          // the mission environment (array_start_pos, Wave_manager)
inline const eng::Name interactive_sound{"interactive_sound"};  // the voice callout player
inline const eng::Name ingame_music{"ingame_music"};        // the battle music
inline const eng::Name ads_obj{"ads_obj"};                  // the ads object
inline const eng::Name enemy_soldier{"enemy_soldier"};      // a living soldier of the game's own family
inline const eng::Name ai{"AI"};                            // a living kit soldier
inline const eng::Name dead_soldier{"dead_soldier"};        // a dead soldier of either family
inline const eng::Name enemy{"Enemy"};                      // enemy vehicles and targets the waves count
inline const eng::Name tutorial{"tutorial"};                // the tutorial panel object
inline const eng::Name fade_manager{"fade_manager"};        // the screen fade
inline const eng::Name main_camera{"MainCamera"};           // the main camera, which plays the interface sounds
inline const eng::Name dest_pos{"dest_pos"};                // firing positions
inline const eng::Name dest_wand{"dest_wand"};              // wander positions
inline const eng::Name dest_pos_active{"dest_pos_active"};  // active attack positions
inline const eng::Name heli_spawn_pos{"heli_spawn_pos"};
inline const eng::Name humvee_spawn_pos{"humvee_spawn_pos"};
inline const eng::Name gun{"gun"};  // the weapon the scripted assault walk stops and shows

// Scripted-scene objects the mission start and the zoom reach by tag.
inline const eng::Name fade{"fade"};                // the zoom's fade overlay
inline const eng::Name tut_manager{"tut_manager"};  // the tutorial's start
inline const eng::Name player_fly{"player_fly"};    // the parachute flight's air particles
inline const eng::Name heli_move{"heli_move"};      // the intro helicopters
inline const eng::Name parachute{"parachute"};      // the fly-in's parachute, gone once the gun is back
inline const eng::Name cut_scene{"Cut_scene"};      // the opening cut-scene a mission may start with

// Hit classes of the rifle's ray.
inline const eng::Name head{"head"};
inline const eng::Name body{"body"};
inline const eng::Name wood{"wood"};
inline const eng::Name blocker{"blocker"};
inline const eng::Name explosion_barrel{"explosion_barrel"};

}  // namespace tags
