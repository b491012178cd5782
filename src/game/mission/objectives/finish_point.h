// The finish line: on the object that has to reach the finish. Touching an
// object tagged "End" wins the mission once the enemy check has found every
// soldier down; before that it shows the "kill the enemies first" hint.
#pragma once
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}
class GameManager;

class Finish_Point : public eng::Component {
public:
    static void describe(eng::Describe<Finish_Point>& d);
    void start() override;
    void on_collision_enter(const eng::Collision& collision) override;
    void on_collision_exit(const eng::Collision& collision) override;
    // An "End" marker is usually a trigger: its contacts count like collisions.
    void on_trigger_enter(eng::Collider& other) override;
    void on_trigger_exit(eng::Collider& other) override;

    // Copies the manager's "no enemy soldier left" into enemy_status.
    void give_enemy_status();

    bool enemy_status = true;  // all enemies down
    eng::Ref<GameManager> game_manager;
    eng::ObjectRef info_text;  // the hint, found by the tag "kill_enemies"

private:
    void touched(eng::Collider& other, eng::Collider* own);
    void left(const eng::GameObject& other);
    void show_hint(bool on);
};
