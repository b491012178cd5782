// The eyes of a soldier of the game's own family: five times a second it looks for
// the player inside its view cone and range with no cover between. A player kept in
// view long enough (longer the farther he stands) is noticed: the soldier raises the
// alarm as the player's first shot would, and a waiting island lookout starts its
// attack. A soldier that has heard the alarm only wakes himself when he sees him.
#pragma once
#include "engine/component.h"
#include "engine/ref.h"
#include "game/enemies/soldier_sight.h"

namespace eng {
template <class T>
class Describe;
}

class enemy_lookout : public eng::Component {
public:
    static void describe(eng::Describe<enemy_lookout>& d);
    void start() override;
    void update() override;

    // Named message: the mission's alarm has reached this soldier.
    void start_shooting() { heard_alarm = true; }
    void notice_player();

    static constexpr float look_every = 0.2f;  // seconds between two looks

    float viewRadius = 90.0f;
    float viewAngle = 120.0f;
    float eyeHeight = 1.5f;
    int obstacleMask = (1 << 10) | (1 << 12);  // layer bits: "Cover", "Ground"
    float noticeSeconds = 3.0f;    // steady sight needed at the edge of the view
    float instantDistance = 15.0f;  // nearer than this the player is noticed at once
    bool heard_alarm = false;
    bool noticed = false;
    eng::ObjectRef player;
    eng::ObjectRef gui_obj;
    sight::NoticeMeter meter;

private:
    bool may_look() const;
    void look(float seconds);
    void wake_island_lookout();
    float since_look = 0.0f;
};
