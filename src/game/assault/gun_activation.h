// Up to seven assault-weapon slots switched with the number keys 1 to 7. While
// another weapon is out it plays its put-away clip, so the chosen one comes
// out half a second later; with no weapon out it comes out at once. The HUD's
// slot buttons choose by number (choose_slot) or take the next weapon (next_slot).
#pragma once
#include <array>

#include "engine/component.h"
#include "engine/input/keys.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace eng {
template <class T>
class Describe;
}

class Gun_Activation : public eng::Component {
public:
    static constexpr int slot_count = 7;
    static constexpr double switch_delay = 0.5;

    static void describe(eng::Describe<Gun_Activation>& d);
    void update() override;

    static eng::Key key_of(int number);  // 1..7 -> the number key
    // The slot's object for a number 1..7; null when empty or out of range.
    eng::GameObject* slot(int number) const;
    // True when the number chooses a weapon and it is not `weapon`.
    bool chooses_other_than(int number, const eng::GameObject& weapon) const;

    // A slot button: the weapon out puts itself away and the chosen one follows, as with its key.
    void choose_slot(int number);
    // The weapon switch button: the next filled slot after the one out (or coming out).
    void next_slot();
    // The slot (1..7) of the weapon out or coming out; 0 when none.
    int active_slot() const;

    eng::ObjectRef WeaponSlot01, WeaponSlot02, WeaponSlot03, WeaponSlot04, WeaponSlot05, WeaponSlot06,
        WeaponSlot07;

private:
    void choose(int number);
    bool another_slot_active(int number) const;
    bool is_out(int number) const;  // the slot's weapon is out (not one still waiting for its slot)
    static void activate(eng::GameObject& weapon);
    eng::Routine activate_later(int number);

    eng::RoutineHandle pending_{};
    bool pending_running_ = false;
    int pending_number_ = 0;
    std::array<bool, slot_count> warned_empty_{};
};
