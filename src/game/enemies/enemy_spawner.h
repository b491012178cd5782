// Enemy vehicles of a mission: whenever the soldiers thin out to a threshold one
// helicopter and one humvee come in, within the mission's quotas, and after the
// mission's number of vehicle waves all that remain come at once. The quotas also
// set how many rockets the player may fire in the mission.
#pragma once
#include <vector>

#include "engine/asset.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}
class array_start_pos;

// The start points of one kind of vehicle, on the object tagged "heli_spawn_pos"
// or "humvee_spawn_pos"; without this component that object's children serve.
class vehicle_start_points : public eng::Component {
public:
    static void describe(eng::Describe<vehicle_start_points>& d);
    std::vector<eng::ObjectRef> trasn;
};

class enemy_spawner : public eng::Component {
public:
    static void describe(eng::Describe<enemy_spawner>& d);
    void awake() override;
    void start() override;
    void update() override;

    // Frames the spawner waits before its first look at the soldiers.
    static constexpr int first_check_frame = 5;
    static constexpr int fallback_rockets = 3;

    // Editor data, indexed by mission number.
    std::vector<int> number_of_waves;
    std::vector<int> number_of_helis;
    std::vector<int> number_of_humvees;
    std::vector<int> max_number_of_waves;
    int min_enemies = 0;
    eng::PrefabRef heli_prefab;
    eng::PrefabRef humvee_prefab;

    // Runtime.
    int level_no = 1;
    int max_waves = 0;
    int max_of_wave = 0;
    int current_wave = 0;
    int heli_generated = 0;
    int humvee_generated = 0;
    std::vector<eng::ObjectRef> heli_start_pos;
    std::vector<eng::ObjectRef> start_pos_script;
    int ran_heli_start_pos = 0;
    int humvee_rand_pos = 0;
    eng::Ref<array_start_pos> start_positions_script;
    int max_start_pos = 0;
    int start_rand = 0;
    bool can_gen_enemies = false;
    bool wave_active = false;
    int counter = 0;

    static int max_rockets;

    // This mission's helicopters or humvees not sent yet; any active spawner's, for the wave check.
    bool owes_vehicles() const;
    static bool vehicles_still_to_come();

private:
    void warn_of_short_tables() const;
    void set_rocket_budget();
    void wait_for_wave();
    void send_wave();
    int quota(const std::vector<int>& per_mission) const;
    void send_vehicle(const eng::PrefabRef& prefab, const std::vector<eng::ObjectRef>& points, int& next_point,
                      eng::Name id_message);
};
