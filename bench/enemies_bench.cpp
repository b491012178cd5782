// One mission frame with 40 soldiers of the game's own family fighting: 16
// cover-seeking soldiers on the navmesh, 16 path patrols turned ground
// attackers and 8 tower soldiers, all alerted and firing at the player
// (budget: 1 ms with 100 bullets in flight).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/describe.h"
#include "engine/nav/nav_walkable.h"
#include "engine/physics/collider.h"
#include "engine/runner.h"
#include "game/enemies/patrol_paths.h"
#include "game/enemies/enemy_alarm_manager.h"
#include "game/enemies/enemy_bullet_mover.h"
#include "game/enemies/patrol_movement.h"
#include "game/enemies/position_distributor.h"
#include "game/enemies/target_properties.h"
#include "fight_loop.h"

namespace {

// As each initialiser uses the member before it, r, w and root must stay declared in this order.
struct Field {
    eng::Runner r;
    eng::World& w = r.world();
    eng::GameObject& root = w.create_object("Field");

    eng::GameObject& at(const std::string& name, eng::Vec3 p, eng::GameObject* parent) {
        eng::GameObject& o = w.create_object(name, parent ? parent : &root);
        o.transform().set_position(p);
        return o;
    }
    // Places the object at the origin under root; a caller that wants it elsewhere moves it
    // afterwards, as the player is.
    eng::GameObject& tagged(const char* name, const char* tag) {
        eng::GameObject& o = at(name, {0, 0, 0}, nullptr);
        o.set_tag(eng::Name(tag));
        return o;
    }

    // Ground and points are made first, then the navmesh, then the soldiers, who need the mesh to
    // walk on.
    Field() {
        eng::GameObject& ground = at("Ground", {0, -0.5f, 0}, nullptr);
        ground.transform().set_local_scale({120, 1, 120});
        ground.add_component<eng::BoxCollider>();
        ground.add_component<eng::NavWalkable>();

        eng::GameObject& player = tagged("Player", "Player");
        player.transform().set_position({0, 1.6f, -40});
        player.add_component<eng::CapsuleCollider>();
        // Three points to aim at, at x = -1.5, 0 and 1.5, one unit from the player on the
        // soldiers' side. Their positions are given in the field's coordinates, so the player has
        // to be moved into place before they are attached to it.
        auto& aims = player.add_component<enemy_bullet_positions>();
        for (int i = 0; i < 3; ++i)
            aims.covering_positions.push_back(at("Aim", {i * 1.5f - 1.5f, 2.0f, -39}, &player).ref());
        at("Main Camera", {0, 2.3f, -40}, &player).set_tag(eng::Name("MainCamera"));
        tagged("AlarmManager", "alarm_manager").add_component<enemy_alarm_manager>();

        eng::GameObject& wander = tagged("Wander", "dest_wand");
        auto& wander_points = wander.add_component<position_distributor>();
        auto& paths = wander.add_component<patrol_path_set>();
        eng::GameObject& firing = tagged("Firing", "dest_pos");
        auto& firing_points = firing.add_component<dest_positions>();
        // x runs from -46 to 46 in steps of 4. Wandering points cycle through z = 30, 34 and 38;
        // firing points alternate between 8 and 13. The even ones, twelve in all and all at z = 8,
        // are marked as blockers.
        for (int i = 0; i < 24; ++i) {
            const float x = -46.0f + i * 4.0f;
            wander_points.wandering_pos.push_back(at("W", {x, 0, 30.0f + (i % 3) * 4.0f}, &wander).ref());
            eng::GameObject& f = at("F", {x, 0, 8.0f + (i % 2) * 5.0f}, &firing);
            if (i % 2 == 0) f.add_component<target_properties>().is_blocker = true;
            firing_points.dest_pos.push_back(f.ref());
        }
        // The two lists run in parallel: entry i holds a two-point patrol path and, in the other
        // list, the single attack point for the same x. Entry 0 patrols from (-45, 46) to (-43,
        // 50) in x and z and attacks from (-45, 18).
        for (int i = 0; i < 16; ++i) {
            const float x = -45.0f + i * 6.0f;
            paths.class_of_trans_array.push_back(
                {{at("P", {x, 0, 46}, &wander).ref(), at("P", {x + 2, 0, 50}, &wander).ref()}});
            firing_points.patrol_path_set.push_back({{at("A", {x, 0, 18}, &firing).ref()}});
        }
        eng::build_navmesh_from(root);

        for (int i = 0; i < 16; ++i)
            spawn("enemies/soldier_cover", {-45.0f + i * 6.0f, 0, 36});
        // The id is the index of the soldier's path: soldier i starts at its path's x, two units
        // short of its first point. It is set after instantiation but before the first step, so
        // changing the spawn order or spacing means changing the paths too.
        for (int i = 0; i < 16; ++i)
            spawn("enemies/soldier_patrol", {-45.0f + i * 6.0f, 0, 44})
                ->get_component<ground_patrol_movement>()
                ->my_spawn_id_is = i;
        // Each tower soldier's target is an object at its own spawn position, five units up, so it
        // is already where it should be. x runs from -35 to 35. These spots are made after the
        // navmesh, which therefore does not take them in.
        for (int i = 0; i < 8; ++i) {
            const eng::Vec3 spot{-35.0f + i * 10.0f, 5.0f, 56};
            spawn("enemies/soldier_tower", spot)->get_component<enemy_movement_tower>()->target_transform =
                at("Spot", spot, nullptr).ref();
        }
    }
    eng::GameObject* spawn(const char* prefab, eng::Vec3 p) {
        return w.instantiate(w.load_prefab(prefab), p, eng::quat_identity);
    }
    // Gathers the bullets into a new list on every call just to take its size.
    int bullets() {
        std::vector<enemy_bullet_mover*> out;
        w.find_objects_of_type(out);
        return static_cast<int>(out.size());
    }
};

}  // namespace

static void BM_MissionFrame40Soldiers(benchmark::State& state) {
    Field f;
    f.r.step_seconds(2.0);
    // Sent after two seconds of ordinary running, so the soldiers are already under way when
    // alerted. The twelve seconds that follow are not timed either.
    f.w.send_to_tagged(eng::Name("enemy_soldier"), eng::Name("start_shooting"));
    f.r.step_seconds(12.0);  // everyone at a firing or attack position
    bench::step_the_fight(state, f);
    // Counted after the timed loop: 16 + 16 + 8 = 40 when every soldier is still there and its
    // prefab carries this tag.
    state.counters["soldiers"] = f.w.count_with_tag(eng::Name("enemy_soldier"));
}
// The fixed count keeps the library from rerunning the whole setup while it searches for a
// suitable number of iterations.
BENCHMARK(BM_MissionFrame40Soldiers)->Unit(benchmark::kMicrosecond)->Iterations(600);
