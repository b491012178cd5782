// Named messages, each interned once: the sender and the receiver's describe
// table use the same constant, so a message is followed from one end to the
// other by its name. First the messages of a shot, from the fire button to the
// coins of a won mission; then the rest, grouped by the area that sends them.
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

// Sent by the ad services: rotation, rewards, banners.
inline const eng::Name ad_the_reward{"ad_the_reward"};
inline const eng::Name LoadBanner{"LoadBanner"};
inline const eng::Name rotate_ads{"rotate_ads"};
inline const eng::Name show_CB_ins_starter{"show_CB_ins_starter"};

// Sent by the kit soldiers.
inline const eng::Name airstrike_explosion{"airstrike_explosion"};
inline const eng::Name enemy_die_play{"enemy_die_play"};
inline const eng::Name make_firing_stop{"make_firing_stop"};

// Sent by the scripted assault walk.
inline const eng::Name Fire{"Fire"};
inline const eng::Name switch_weapon{"switch_weapon"};

// Sent by screen effects.
inline const eng::Name keyboard_sound_play{"keyboard_sound_play"};

// Sent by enemy soldiers, their weapons, barrels and waves.
inline const eng::Name Active{"Active"};
inline const eng::Name being_hit_off{"being_hit_off"};
inline const eng::Name change_health{"change_health"};
inline const eng::Name destroy{"destroy"};
inline const eng::Name destroy_me{"destroy_me"};
inline const eng::Name die_with_barrel_explosion{"die_with_barrel_explosion"};
inline const eng::Name hide_gun{"hide_gun"};
inline const eng::Name hide_muzzle{"hide_muzzle"};
inline const eng::Name move_firing_positions{"move_firing_positions"};
inline const eng::Name play_wave_sound{"play_wave_sound"};
inline const eng::Name remove_wreck{"remove_wreck"};
inline const eng::Name request_for_next_pos{"request_for_next_pos"};
inline const eng::Name start_killing_player{"start_killing_player"};

// Sent by the word tables to a text being translated.
inline const eng::Name translated_text_is{"translated_text_is"};

// Sent by the menus and the store.
inline const eng::Name calculate_variable_values{"calculate_variable_values"};
inline const eng::Name play_back_sound{"play_back_sound"};
inline const eng::Name play_buy_sound{"play_buy_sound"};
inline const eng::Name play_upgrade_sound{"play_upgrade_sound"};
inline const eng::Name set_game_data_values{"set_game_data_values"};
inline const eng::Name show{"show"};
inline const eng::Name Show_Banner{"Show_Banner"};
inline const eng::Name start_loading{"start_loading"};
inline const eng::Name start_play{"start_play"};
inline const eng::Name update_rocket{"update_rocket"};

// Sent by the mission flow, its HUD and consumables.
inline const eng::Name custom_start{"custom_start"};
inline const eng::Name DuckBehavior{"DuckBehavior"};
inline const eng::Name hili_start{"hili_start"};
inline const eng::Name make_runable{"make_runable"};
inline const eng::Name mini_map{"mini_map"};
inline const eng::Name open_store_panel_no{"open_store_panel_no"};
inline const eng::Name play_generic_mission_fail{"play_generic_mission_fail"};
inline const eng::Name play_go_sound{"play_go_sound"};
inline const eng::Name play_mission_accomplished{"play_mission_accomplished"};
inline const eng::Name play_request_air_support{"play_request_air_support"};
inline const eng::Name send_fade_out_call{"send_fade_out_call"};
inline const eng::Name show_vidnet_ad_dev{"show_vidnet_ad_dev"};
inline const eng::Name start_ad{"start_ad"};
inline const eng::Name TurnAirParticlesOn{"TurnAirParticlesOn"};
inline const eng::Name underattack_play{"underattack_play"};
inline const eng::Name update_time_gui{"update_time_gui"};
inline const eng::Name use_medic_kit{"use_medic_kit"};

// Sent by the player and the scripted flight.
inline const eng::Name disable_para_objs{"disable_para_objs"};
inline const eng::Name FadeIn{"FadeIn"};
inline const eng::Name health_changes{"health_changes"};
inline const eng::Name make_healing_true{"make_healing_true"};
inline const eng::Name player_hit{"player_hit"};
inline const eng::Name show_aim_button{"show_aim_button"};
inline const eng::Name ShowGun{"ShowGun"};
inline const eng::Name Zoom_tut{"Zoom_tut"};

// Sent by sent from several areas.
inline const eng::Name barrel_shot_sound{"barrel_shot_sound"};
inline const eng::Name change_music{"change_music"};
inline const eng::Name Click{"Click"};
inline const eng::Name enable_para_objs{"enable_para_objs"};
inline const eng::Name explode{"explode"};
inline const eng::Name explode_barrel{"explode_barrel"};
inline const eng::Name rocket_hit{"rocket_hit"};  // a wreck's blast goes off and hurts the soldiers around
inline const eng::Name FadeOut{"FadeOut"};
inline const eng::Name hide_banner{"hide_banner"};
inline const eng::Name HighlightNextObjective{"HighlightNextObjective"};
inline const eng::Name Objective_Completed{"Objective_Completed"};
inline const eng::Name set_prev_panel{"set_prev_panel"};
inline const eng::Name show_banner{"show_banner"};
inline const eng::Name show_mesh{"show_mesh"};
inline const eng::Name UpdateLevelTimer{"UpdateLevelTimer"};

// Sent by start-up.
inline const eng::Name use_test_placements{"use_test_placements"};

// Sent by vehicles, gunships and the computer objective.
inline const eng::Name activate_obj{"activate_obj"};
inline const eng::Name building_blast_sound{"building_blast_sound"};
inline const eng::Name disable_obj{"disable_obj"};
inline const eng::Name Fade_In_Out{"Fade_In_Out"};
inline const eng::Name hide_meshs{"hide_meshs"};
inline const eng::Name play_blast_shot{"play_blast_shot"};
inline const eng::Name show_enemy{"show_enemy"};
inline const eng::Name ShowObjectiveStatus{"ShowObjectiveStatus"};
inline const eng::Name start_action{"start_action"};
inline const eng::Name start_firing{"start_firing"};
inline const eng::Name stop_truck{"stop_truck"};
inline const eng::Name update_fill_amount{"update_fill_amount"};

// Sent by the player's weapons and the golden bullet.
inline const eng::Name do_not_move{"do_not_move"};
inline const eng::Name fade_in{"fade_in"};
inline const eng::Name fade_out{"fade_out"};
inline const eng::Name fov_radial_slider_value{"fov_radial_slider_value"};
inline const eng::Name golden_shot_stop_navmesh_agent{"golden_shot_stop_navmesh_agent"};
inline const eng::Name now_move{"now_move"};
inline const eng::Name on_the_warning_text{"on_the_warning_text"};
inline const eng::Name play_fire_sound{"play_fire_sound"};
inline const eng::Name play_golden_shot{"play_golden_shot"};
inline const eng::Name play_head_shot{"play_head_shot"};
inline const eng::Name play_hit_sound{"play_hit_sound"};
inline const eng::Name play_moving_sound{"play_moving_sound"};
inline const eng::Name Refresh_Magic{"Refresh_Magic"};
inline const eng::Name rocket_finished{"rocket_finished"};
inline const eng::Name set_final_gb{"set_final_gb"};
inline const eng::Name set_final_target{"set_final_target"};
inline const eng::Name shoot_with_rpg{"shoot_with_rpg"};
inline const eng::Name shoot_with_sniper{"shoot_with_sniper"};
inline const eng::Name start_backing{"start_backing"};
inline const eng::Name start_moving{"start_moving"};
inline const eng::Name update_rocket_value{"update_rocket_value"};
inline const eng::Name zoom_move_tut{"zoom_move_tut"};
inline const eng::Name zoom_pressed{"zoom_pressed"};
inline const eng::Name SwitchButton{"SwitchButton"};  // a two-picture button turns its picture over

}  // namespace msg
