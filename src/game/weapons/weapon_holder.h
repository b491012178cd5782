// The player's weapon holder: which weapon is in the hand, index 0 being the
// rocket launcher and the rifles numbered from 1. It activates one weapon at a
// time and forwards shoot, zoom and reload requests to the current one. A holder
// without weapons only keeps the index.
#pragma once
#include <vector>

#include "engine/arg.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
class Camera;
}  // namespace eng
class Gun;

class WeaponHolder : public eng::Component {
public:
    static void describe(eng::Describe<WeaponHolder>& d);
    // Gathers the weapons, hands them the view camera and takes the selected weapon.
    void awake() override;

    void SwitchGun(int index);
    // The next weapon, wrapping to 0 after the last.
    void SwitchGun();
    void Shoot();
    void Zoom();
    void Reload();
    void ZoomAdjust(int delta);
    void HoldBreath(int noiseMult);
    void hide_gun();

    int weapon_count() const { return static_cast<int>(Guns.size()); }

    eng::Ref<eng::Camera> FPScamera;
    std::vector<eng::Ref<Gun>> Guns;
    int GunIndex = 0;
    eng::Ref<Gun> CurrentGun;
    int temp = 0;
    bool once_sniper = true;
    bool once_rpg = true;

private:
    void switch_gun_message(eng::Arg arg);
    void tutorial_hooks();
};
