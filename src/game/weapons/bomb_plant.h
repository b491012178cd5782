// The planted-bomb objective, on the player: touching a bomb site plants the
// bomb, a countdown runs, and the blast ruins the building, hurts the player by
// distance, alarms and hurts the kit soldiers and wins the mission.
#pragma once
#include "engine/asset.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

class bomb_plant : public eng::Component {
public:
    static void describe(eng::Describe<bomb_plant>& d);
    void start() override;
    void update() override;
    void on_trigger_enter(eng::Collider& other) override;

    bool once_trigger = true;
    bool once_explode = true;
    eng::ObjectRef hud;  // the object tagged "ingamegui"
    float timeLeft = 30.0f;
    float min_explode_distance = 30.0f;
    float max_explode_distance = 50.0f;
    bool timer_start = false;
    eng::ObjectRef main_building;
    eng::PrefabRef destroy_building;

private:
    void plant(eng::Collider& trigger);
    void explode();
    void ruin_building(eng::GameObject& building);
    void hurt_carrier(const eng::GameObject& building);
    void objective_done();
    void tell_hud(eng::Name method, const eng::Arg& arg = {});
};
