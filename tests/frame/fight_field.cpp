/*
 * Sets up a battle on the desert compound and plays it up to steady fire. The constructor makes
 * the "Field" root, puts the compound under it and builds the navmesh, then places the player and
 * two groups of soldiers. Each placing step goes through Places, which turns battle-frame
 * coordinates (u sideways, v forward from the post) into points on the ground. Places finds the
 * root and the heightfield again by search, so both must exist before the first placing step.
 * warm_up then runs the clock and gives the signal to shoot, and the counting methods read the
 * world without changing it.
 */
#include "frame/fight_field.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/describe.h"
#include "engine/layers.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_system.h"
#include "engine/nav/nav_walkable.h"
#include "engine/physics/collider.h"
#include "engine/terrain/heightfield.h"
#include "game/ai_kit/ai_behaviour.h"
#include "game/ai_kit/physics_bullet.h"
#include "game/common/health_callbacks.h"
#include "game/enemies/enemy_alarm_manager.h"
#include "game/enemies/enemy_bullet_mover.h"
#include "game/enemies/kit_position_distributors.h"
#include "game/enemies/patrol_movement.h"
#include "game/enemies/patrol_paths.h"
#include "game/enemies/position_distributor.h"
#include "game/enemies/target_properties.h"

namespace {

// The player's health for the kit's soldiers: takes every hit and never dies, so the fight goes on.
class FightPlayer : public eng::Component, public IHealthCallbacks {
public:
    int Health() const override { return 1000; }
    void set_Health(int) override {}
    int MaxHealth() const override { return 1000; }
    void set_MaxHealth(int) override {}
    bool IsAlive() const override { return true; }
    void TakeDamage(int) override {}
};

// The desert compound's battle frame: the post at (10, -70) looking along +z; the field a wedge
// 40 m wide at 14 m and 84 m wide at 95 m in front of it.
constexpr float post_x = 10.0f, post_z = -70.0f;
// Half the wedge's width on a straight line, without clamping: v = 54.5 is halfway, 40.5 / 81 * 22
// = 11, so 31 m to each side. Past 95 m it keeps widening.
float half_width(float v) { return 20.0f + (v - 14.0f) / 81.0f * 22.0f; }

// Holds references only, so each placing step makes its own and drops it when done; it must not
// outlive the world.
struct Places {
    eng::World& w;
    eng::GameObject& root;
    const eng::Heightfield& ground;

    // A point of the field at (u, v) of the battle frame, on the walkable ground.
    eng::Vec3 spot(float u, float v) const {
        const float x = post_x + u, z = post_z + v;
        eng::Vec3 p(x, ground.height_at(x, z), z);
        // Without a mesh, or when nothing walkable is found within the given {2, 4, 2}, the point
        // stays at the terrain's height.
        if (const eng::NavMesh* mesh = eng::navigation(w).mesh())
            if (auto on = mesh->nearest_point(p, {2, 4, 2})) p = *on;
        return p;
    }
    // `count` points in rows of up to 20 across the field between v0 and v1.
    std::vector<eng::Vec3> rows(int count, float v0, float v1) const {
        std::vector<eng::Vec3> out;
        const int per_row = std::min(count, 20);
        // Rounds up: 24 points make (24 + 19) / 20 = 2 rows. For a count of 0 per_row is 0 as
        // well; the max keeps the division defined, and the loop does not run.
        const int row_count = (count + per_row - 1) / std::max(per_row, 1);
        for (int i = 0; i < count; ++i) {
            const int row = i / per_row, col = i % per_row;
            // The first row lies on v0 and the last on v1. A single row stays on v0, which also
            // avoids dividing by zero.
            const float v = row_count > 1 ? v0 + (v1 - v0) * static_cast<float>(row) / static_cast<float>(row_count - 1) : v0;
            const float h = half_width(v) - 3.0f;
            // Spreads the columns evenly from -h to h. The spacing comes from per_row, so a short
            // last row fills up from the -h side: with 24 points the last 4 stand at that end. A
            // lone point stands in the middle.
            const float u = per_row > 1 ? -h + 2.0f * h * static_cast<float>(col) / static_cast<float>(per_row - 1) : 0.0f;
            // Odd rows shift sideways by 0.7 m, which still fits inside the 3 m margin taken off
            // in h.
            out.push_back(spot(u + (row % 2) * 0.7f, v));
        }
        return out;
    }
    // Callers pass full field positions even for children: "Aim" gets the post plus an offset
    // although its parent already stands on the post. Without a parent the object goes under the
    // field's root.
    eng::GameObject& at(const char* name, eng::Vec3 p, eng::GameObject* parent = nullptr) {
        eng::GameObject& o = w.create_object(name, parent ? parent : &root);
        o.transform().set_position(p);
        return o;
    }
    eng::GameObject& tagged(const char* name, const char* tag) {
        eng::GameObject& o = at(name, {0, 0, 0});
        o.set_tag(eng::Name(tag));
        return o;
    }
    // No parent is passed, unlike for the objects made by at(). Callers use the result at once, so
    // the prefab has to exist and carry the component they ask for.
    eng::GameObject* spawn(const char* prefab, eng::Vec3 p) {
        return w.instantiate(w.load_prefab(prefab), p, eng::quat_identity);
    }
};

// Needs a heightfield in the world, so it can only be called once the compound has been
// instantiated.
const eng::Heightfield& place_ground(eng::World& w) {
    const eng::Heightfield* h = w.find_object_of_type<eng::Heightfield>();
    return *h;
}

Places places_of(eng::World& w) { return Places{w, *w.find("Field"), place_ground(w)}; }

}  // namespace

MM_COMPONENT_NAMED(FightPlayer, "FightBenchPlayer")

namespace bench {

FightField::FightField(int soldiers) {
    eng::GameObject& root = w.create_object("Field");
    w.instantiate(w.load_prefab("env/places/desert_compound"), &root);
    // The mesh must exist before anything is placed, because spot() moves its points onto it.
    eng::build_navmesh_from(root);
    place_player();
    place_kit(soldiers / 2);
    // Takes the remainder, so an odd total is kept: 41 soldiers become 20 and 21.
    place_own(soldiers - soldiers / 2);
}

void FightField::place_player() {
    Places p = places_of(w);
    const eng::Vec3 post = p.spot(0, 0) + eng::Vec3(0, 0.0f, 0);
    eng::GameObject& player = p.tagged("Player", "Player");
    player.set_layer(eng::layer_from_name("Player"));
    // tagged() makes objects at the origin. The player moves to the post before the aim points and
    // the camera are hung under him; moving him later would carry them along.
    player.transform().set_position(post);
    auto& body = player.add_component<eng::CapsuleCollider>();
    // The object's origin is at ground level, so the capsule's centre is raised above it.
    body.center = {0, 0.9f, 0};
    player.add_component<FightPlayer>();
    auto& aims = player.add_component<enemy_bullet_positions>();
    // Three aim points side by side, at -1.5, 0 and 1.5 m from the post, 2 m up and 1 m ahead.
    for (int i = 0; i < 3; ++i)
        aims.covering_positions.push_back(p.at("Aim", post + eng::Vec3(i * 1.5f - 1.5f, 2.0f, 1.0f), &player).ref());
    eng::GameObject& eye = p.at("Main Camera", post + eng::Vec3(0, 1.6f, 0), &player);
    eye.set_tag(eng::Name("MainCamera"));
    eye.add_component<eng::Camera>().set_screen_size({1280, 800});
    p.tagged("AlarmManager", "alarm_manager").add_component<enemy_alarm_manager>();
}

void FightField::place_kit(int count) {
    if (count <= 0) return;
    Places p = places_of(w);
    eng::GameObject& holder = p.at("KitPlaces", {0, 0, 0});
    auto& wander = holder.add_component<wandering_pos_distributor>();
    auto& attack = holder.add_component<attacking_pos_distributor>();
    // Both bands get four points more than there are soldiers: 20 soldiers have 24 wandering and
    // 24 attacking places.
    for (eng::Vec3 at : p.rows(count + 4, 70, 88)) wander.positions_to_wandering.push_back(p.at("W", at, &holder).ref());
    for (eng::Vec3 at : p.rows(count + 4, 24, 40)) attack.positions_to_attacking.push_back(p.at("A", at, &holder).ref());
    // Runs only after both lists are filled, since the components were added while their lists
    // were still empty.
    wander.MakeAwakeRunAgain();
    attack.MakeAwakeRunAgain();
    const char* kinds[] = {"enemies/kit_soldier_rifle", "enemies/kit_soldier_smg", "enemies/kit_soldier_heavy"};
    const std::vector<eng::Vec3> starts = p.rows(count, 60, 68);
    for (int i = 0; i < count; ++i) {
        // The kinds take turns: 20 soldiers are 7 rifles, 7 smgs and 6 heavies.
        auto* b = p.spawn(kinds[i % 3], starts[static_cast<std::size_t>(i)])->get_component<Korvane::AIBehaviour>();
        b->wandering_pos_distributor_ref = eng::Ref<wandering_pos_distributor>(&wander);
        b->attackin_pos_distributor = eng::Ref<attacking_pos_distributor>(&attack);
        b->attack.shoot.delay_physical = 0.4f;  // bullets keep flying over the field
        b->wait_time_at_attacking_pos = 1000.0f;  // stay and fire
    }
}

void FightField::place_own(int count) {
    if (count <= 0) return;
    Places p = places_of(w);
    // Both divisions round down and cover takes what is left, so the sum is always count: 20 gives
    // 8, 4 and 8; 7 gives 2, 1 and 4.
    const int patrols = count * 4 / 10, towers = count * 2 / 10, cover = count - patrols - towers;
    eng::GameObject& wander = p.tagged("Wander", "dest_wand");
    auto& wander_points = wander.add_component<position_distributor>();
    auto& paths = wander.add_component<patrol_path_set>();
    eng::GameObject& firing = p.tagged("Firing", "dest_pos");
    auto& firing_points = firing.add_component<dest_positions>();
    // Half as many points again as cover soldiers, plus two: 8 soldiers get 14 points, and the two
    // keep the lists from being empty when cover is small.
    const int points = cover + cover / 2 + 2;
    for (eng::Vec3 at : p.rows(points, 72, 86)) wander_points.wandering_pos.push_back(p.at("W", at, &wander).ref());
    int n = 0;
    for (eng::Vec3 at : p.rows(points, 42, 54)) {
        eng::GameObject& f = p.at("F", at, &firing);
        // Every other firing point, starting with the first, is a blocker: 7 of 14.
        if (n++ % 2 == 0) f.add_component<target_properties>().is_blocker = true;
        firing_points.dest_pos.push_back(f.ref());
    }
    const std::vector<eng::Vec3> walk = p.rows(2 * patrols, 88, 92), attack = p.rows(patrols, 56, 58);
    for (int i = 0; i < patrols; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Both lists grow in the same pass, so index k means the same patrol in each: walk points
        // 2k and 2k + 1, and attack point k.
        paths.class_of_trans_array.push_back({{p.at("P", walk[2 * k], &wander).ref(), p.at("P", walk[2 * k + 1], &wander).ref()}});
        firing_points.patrol_path_set.push_back({{p.at("A", attack[k], &firing).ref()}});
    }
    for (eng::Vec3 at : p.rows(cover, 62, 70)) p.spawn("enemies/soldier_cover", at);
    int id = 0;
    for (eng::Vec3 at : walk) {
        // walk holds two points per patrol, so only even entries get a soldier: entry 6 starts on
        // the first point of path 3 and gets spawn id 3, matching the index k used above.
        if (id % 2 == 0)
            p.spawn("enemies/soldier_patrol", at)->get_component<ground_patrol_movement>()->my_spawn_id_is = id / 2;
        ++id;
    }
    for (eng::Vec3 at : p.rows(towers, 93, 94)) {
        const eng::Vec3 high = at + eng::Vec3(0, 5.0f, 0);
        // The target is a marker at the very point where the soldier is spawned, 5 m above the
        // ground.
        p.spawn("enemies/soldier_tower", high)->get_component<enemy_movement_tower>()->target_transform =
            p.at("Spot", high).ref();
    }
}

void FightField::warm_up() {
    r.step_seconds(2.0);
    // The soldiers are found under two tags, the same two that soldiers() adds up, so the signal
    // goes out once for each.
    w.send_to_tagged(eng::Name("AI"), eng::Name("start_shooting"));
    w.send_to_tagged(eng::Name("enemy_soldier"), eng::Name("start_shooting"));
    r.step_seconds(12.0);  // everyone at an attack or firing place
}

int FightField::soldiers() const {
    return w.count_with_tag(eng::Name("AI")) + w.count_with_tag(eng::Name("enemy_soldier"));
}

int FightField::bullets() const {
    int n = 0;
    w.for_each_object([&](eng::GameObject& o) {
        // Inactive objects are skipped, so bullets resting in a pool do not count. An object with
        // both components still counts once.
        if (o.active_in_hierarchy() && (o.get_component<Korvane::PhysicsBullet>() || o.get_component<enemy_bullet_mover>())) ++n;
    });
    return n;
}

}  // namespace bench

namespace bench {

int FightField::moving_agents() const {
    std::vector<eng::NavMeshAgent*> agents;
    w.find_objects_of_type(agents);
    return static_cast<int>(std::count_if(agents.begin(), agents.end(), [](const eng::NavMeshAgent* a) {
        // Speeds up to 0.05 count as standing, so a small leftover drift does not make an agent a
        // moving one.
        return glm::length(a->velocity()) > 0.05f;
    }));
}

}  // namespace bench
