// The kit's soldier spawner: it produces kit soldiers from its template at a
// random point of its circle or rectangle, one every `interval` seconds, until
// it has made `how_much_enemies` of them, and connects each to the mission's
// shared wander and attack positions. The mission bootstrap sets the template
// and the cover material; a restart frees every shared place.
#pragma once
#include <vector>

#include "engine/asset.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace eng {
template <class T>
class Describe;
}
class wandering_pos_distributor;
class attacking_pos_distributor;

namespace Korvane {

enum class SpawnShape { Rectangle = 0, Circle = 1 };

class AISpawnManager : public eng::Component {
public:
    static void describe(eng::Describe<AISpawnManager>& d);
    void awake() override;
    void start() override;

    // True while this manager is enabled and has not yet produced all its soldiers; the wave check
    // waits for it so a wave is not released while soldiers are still to come.
    bool has_soldiers_to_produce() const;

    virtual eng::Routine Spawn(float wait);
    void unlimited_spwan();
    void alert_them_enemies() {}
    // Where the next soldier appears.
    eng::Vec3 spawn_point() const;

    eng::PrefabRef AI;                    // the kit soldier to spawn
    std::vector<eng::ObjectRef> my_cover; // cover objects of this spawner's area
    int how_much_enemies = 0;             // 0: no limit
    int counter_for_enemies = 0;
    SpawnShape shape = SpawnShape::Rectangle;
    float radius = 1.0f;
    float lenght = 1.0f;
    float weight = 1.0f;
    eng::Vec3 rotation{0.0f};  // degrees
    float interval = 2.0f;
    float startTime = -1.0f;   // spawning is on when 0 or more
    bool isSpawn = false;
    eng::Ref<wandering_pos_distributor> patrolling_distributor;
    eng::Ref<attacking_pos_distributor> attacking_disttributor;
    std::vector<eng::ObjectRef> patrolPoint;
    bool is_not_first_time = false;

private:
    bool count_reached() const { return how_much_enemies > 0 && counter_for_enemies >= how_much_enemies; }
    void spawn_one();
    eng::RoutineHandle spawning_;
};

}  // namespace Korvane
