// The bot's part in an assault mission: it taps ADVANCE when a firing point is
// clear, ducks behind the point's wall while its weapon reloads and stands up
// again, and takes the shotgun for soldiers close by and the rifle for the rest,
// or the other weapon when the one out has an empty magazine (with both empty,
// the rifle, whose magazine is the bigger one to reload).
// Like the rest of the bot it only taps what a player sees on the screen.
#pragma once

namespace eng {
class GameObject;
}
class InGameGUI;

namespace bot {

class AssaultPlay {
public:
    static constexpr int finger = 15;
    static constexpr float shotgun_reach = 15.0f;  // a target this close is the shotgun's
    static constexpr int switch_pause_frames = 90; // frames between two weapon changes

    // This frame's assault taps, before the bot aims at `target` (may be none).
    void before_aim(const InGameGUI& gui, const eng::GameObject* target, int frame);

private:
    bool tap(const eng::GameObject* widget, int frame);
    bool advance(int frame);
    bool duck(const InGameGUI& gui, int frame);
    bool choose_weapon(const eng::GameObject* target, int frame);

    int release_frame_ = -1;
    int last_switch_frame_ = -1000;
};

}  // namespace bot
