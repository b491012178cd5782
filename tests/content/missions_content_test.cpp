// Every mission of both campaigns stands up as the mission scene spawns it: its
// environment loads without a complaint, its navmesh is built, every kit attack
// place is reachable on it from the spawns that send soldiers there, and from a
// fixed post the player sees every target he must hit (the kit's attack places,
// the armoured cars' stops and the helicopters' firing places, the alarm units).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layers.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/runner.h"
#include "engine/world.h"
#include "game/ai_kit/ai_spawn_manager.h"
#include "game/common/array_start_pos.h"
#include "game/enemies/kit_position_distributors.h"
#include "game/mission/game_manager.h"
#include "game/vehicles/tower_alarms.h"
#include "support/scene_path.h"

namespace {

constexpr int kMissions = 60;
constexpr float kEye = 1.0f;         // the view above the player's body
constexpr float kChest = 1.4f;       // where the player aims at a soldier standing on a place
constexpr float kBarrels = 2.8f;     // the barrels on the enemy truck's bed

struct Target {
    std::string what;
    eng::Vec3 at;
    const eng::GameObject* carrier = nullptr;  // a line that ends on it sees the target (the truck over its road)
};

bool part_of(const eng::GameObject& o, const eng::GameObject* whole) {
    for (const eng::GameObject* g = &o; whole && g; g = g->transform().parent())
        if (g == whole) return true;
    return false;
}

struct Mission {
    int number;
    eng::Runner r;
    eng::World& w = r.world();
    eng::GameObject* env = nullptr;
    array_start_pos* descriptor = nullptr;

    explicit Mission(int n) : number(n) {
        GameManager::level_no = n;
        if (!r.load("1")) return;
        env = w.find_with_tag(eng::Name("env"));
        descriptor = env ? env->get_component<array_start_pos>() : nullptr;
    }

    // The player stays at his post: neither carried along a route nor riding a truck.
    bool fixed_post() const {
        return !descriptor->is_cutscene && !w.find_with_tag(eng::Name("player_move_points"));
    }

    std::vector<Target> targets() const {
        std::vector<Target> out;
        for (const eng::ObjectRef& p : descriptor->array_enemy_pos)
            if (const eng::GameObject* o = p.get())
                out.push_back({"attack place " + test::path_of(*o), o->transform().position() + eng::Vec3(0, kChest, 0)});
        for (const char* tag : {"humvee_end_pos", "heli_dest_pos"}) {
            std::vector<eng::ObjectRef> holders;
            w.find_all_with_tag(eng::Name(tag), holders);
            for (const eng::ObjectRef& h : holders)
                for (int i = 0; i < h->transform().child_count(); ++i) {
                    const eng::GameObject* c = h->transform().child(i);
                    out.push_back({std::string(tag) + " " + test::path_of(*c),
                                   c->transform().position() + eng::Vec3(0, kChest, 0)});
                }
        }
        // The enemy truck's way up to its failing point: its barrels must be hit on the way.
        const eng::GameObject* truck = env->transform().find("Props/TruckRun/EnemyTruck");
        if (const eng::GameObject* route = env->transform().find("Props/TruckRun/Route"))
            for (int i = 0; i + 1 < route->transform().child_count(); ++i) {
                const eng::GameObject* p = route->transform().child(i);
                out.push_back(
                    {"truck route " + test::path_of(*p), p->transform().position() + eng::Vec3(0, kBarrels, 0), truck});
            }
        std::vector<alarm_system*> alarms;
        w.find_objects_of_type(alarms);
        for (const alarm_system* a : alarms)
            for (const eng::ObjectRef& u : a->units)
                if (const eng::GameObject* o = u.get())
                    out.push_back({"alarm unit " + test::path_of(*o), o->transform().position() + eng::Vec3(0, 0.3f, 0)});
        return out;
    }
};

TEST(Missions, EveryMissionLoadsWithItsNavmeshAndItsAttackPlacesAreReachableFromTheirSpawns) {
    for (int n = 1; n <= kMissions; ++n) {
        SCOPED_TRACE("mission " + std::to_string(n));
        Mission m(n);
        ASSERT_NE(m.descriptor, nullptr);
        EXPECT_EQ(m.r.log().count(eng::LogLevel::error), 0);
        EXPECT_EQ(m.r.log().count(eng::LogLevel::warning), 0);
        const eng::NavMesh* mesh = eng::navigation(m.w).mesh();
        if (m.descriptor->enemy_spawners.empty()) continue;  // the own soldiers' missions need no navmesh
        ASSERT_NE(mesh, nullptr);
        for (const eng::ObjectRef& s : m.descriptor->enemy_spawners) {
            const auto* spawner = s ? s->get_component<Korvane::AISpawnManager>() : nullptr;
            ASSERT_NE(spawner, nullptr);
            const attacking_pos_distributor* places = spawner->attacking_disttributor.get();
            ASSERT_NE(places, nullptr) << test::path_of(*s);
            for (const eng::ObjectRef& p : places->positions_to_attacking) {
                const eng::NavPath path = mesh->find_path(s->transform().position(), p->transform().position());
                EXPECT_TRUE(path.found && !path.partial)
                    << test::path_of(*p) << " cannot be reached from " << test::path_of(*s);
            }
        }
    }
}

TEST(Missions, FromAFixedPostThePlayerSeesEveryTargetHeMustHit) {
    const unsigned mask = eng::default_raycast_layers & ~eng::layer_mask({"Player"});
    int posts = 0;
    for (int n = 1; n <= kMissions; ++n) {
        SCOPED_TRACE("mission " + std::to_string(n));
        Mission m(n);
        ASSERT_NE(m.descriptor, nullptr);
        if (!m.fixed_post()) continue;
        const eng::GameObject* start = m.descriptor->player_start_pos.get();
        ASSERT_NE(start, nullptr);
        ++posts;
        const eng::Vec3 eye = start->transform().position() + eng::Vec3(0, kEye, 0);
        for (const Target& t : m.targets()) {
            const auto hit = eng::physics(m.w).linecast(eye, t.at, mask);
            EXPECT_FALSE(hit && eng::distance(hit->point, t.at) > 1.0f && !part_of(*hit->object, t.carrier))
                << t.what << " is hidden from the post by " << (hit ? test::path_of(*hit->object) : "");
        }
    }
    EXPECT_GT(posts, 20);
}

TEST(Missions, FromEachFiringPointOfAnAssaultThePlayerSeesThePlacesOfItsWave) {
    const unsigned mask = eng::default_raycast_layers & ~eng::layer_mask({"Player"});
    int points = 0;
    for (int n = 1; n <= kMissions; ++n) {
        SCOPED_TRACE("mission " + std::to_string(n));
        Mission m(n);
        ASSERT_NE(m.descriptor, nullptr);
        const eng::GameObject* route = m.w.find_with_tag(eng::Name("player_move_points"));
        const eng::GameObject* places = m.env->transform().find("KitPlaces/Attack1");
        if (!route || !places) continue;  // not an assault: its waves share one set of places
        for (int k = 0; k < route->transform().child_count(); ++k) {
            const eng::GameObject* point = route->transform().child(k);
            const eng::GameObject* group = m.env->transform().find("KitPlaces/Attack" + std::to_string(k + 1));
            ASSERT_NE(group, nullptr) << test::path_of(*point);
            ++points;
            const eng::Vec3 eye = point->transform().position() + eng::Vec3(0, kEye, 0);
            for (int i = 0; i < group->transform().child_count(); ++i) {
                const eng::GameObject* place = group->transform().child(i);
                const eng::Vec3 at = place->transform().position() + eng::Vec3(0, kChest, 0);
                const auto hit = eng::physics(m.w).linecast(eye, at, mask);
                EXPECT_FALSE(hit && eng::distance(hit->point, at) > 1.0f)
                    << test::path_of(*place) << " is hidden from " << test::path_of(*point) << " by "
                    << (hit ? test::path_of(*hit->object) : "");
            }
        }
    }
    EXPECT_GE(points, 12);  // the three assaults' four points each
}

}  // namespace
