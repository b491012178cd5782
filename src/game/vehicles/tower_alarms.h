// The alarms on the watch tower that the security terminal sets off: sealed
// units that take no harm until the alarm sounds, then sirens that one hit
// silences. The alarm system over them is a target the waves count ("Enemy")
// until the last siren is silenced, so the mission cannot end before that.
#pragma once
#include <vector>

#include "engine/asset.h"
#include "engine/component.h"
#include "engine/name.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

namespace alarm_msg {
inline const eng::Name sound_alarm{"sound_alarm"};  // the hacked terminal -> the alarm system
}

// One siren (tagged "explosion_barrel", so the rifle's bullets reach it).
class alarm_unit : public eng::Component {
public:
    static void describe(eng::Describe<alarm_unit>& d);

    void sound_alarm();
    void make_damage(float amount);
    void explode_barrel();
    void die_with_air_strike() { explode_barrel(); }

    eng::ObjectRef siren;          // the flashing light, shown while it sounds
    eng::PrefabRef blast_prefab;   // the sparks where it was
    bool sounding = false;
};

// The units of one tower. Silenced when every unit is gone.
class alarm_system : public eng::Component {
public:
    static void describe(eng::Describe<alarm_system>& d);
    void update() override;

    void sound_alarm();
    bool silenced() const { return silenced_; }
    // Units still sounding (or not yet set off).
    int units_left() const;

    static constexpr int check_frames = 5;

    std::vector<eng::ObjectRef> units;

private:
    void silence();
    bool sounding_ = false;
    bool silenced_ = false;
    int counter_ = 0;
};
