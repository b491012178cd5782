// The mission-wide alarm: how many ground soldiers have opened fire (and live),
// how many bullets they fired, and whether the music has switched to its alarm
// track. Every value belongs to one mission: it reads as zero in a new one.
#pragma once
#include "engine/component.h"

namespace eng {
template <class T>
class Describe;
}

class enemy_alarm_manager : public eng::Component {
public:
    static void describe(eng::Describe<enemy_alarm_manager>& d);
    void start() override;

    // After each shot of a ground soldier: about every tenth shot of each firing
    // soldier, the radio says how many are left.
    void check_for_sound();

    // Counter changes, each first brought into the current mission.
    static void soldier_opened_fire();  // enemy_alarmed + 1
    static void soldier_down();         // enemy_alarmed - 1, never below 0
    static void bullet_fired();         // bullets_count_enemy + 1
    static int alarmed();
    static int bullets();
    static void reset_counters();

    // Soldiers of the ground family that have fired at least once and still live.
    static int enemy_alarmed;
    // Bullets those soldiers fired since the mission began.
    static int bullets_count_enemy;
};

// Whether the music has switched to its alarm track in this mission; the music
// object's owner and every sender of "change_music" share this flag.
namespace mission_alarm {
bool music_alarmed();
void note_music_alarmed();
}  // namespace mission_alarm
