// Test set-up for the player's weapons: the real player rig from
// assets/prefabs/player on a flat range looking along +Z, a HUD, targets placed
// in the line of fire, and the messages sent to them read from the message log.
#pragma once
#include <filesystem>
#include <string>

#include "engine/message_log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/store.h"
#include "engine/runner.h"
#include "engine/scene_loader.h"
#include "engine/world.h"
#include "game/mission/game_manager.h"
#include "game/mission/in_game_gui.h"
#include "game/player/hud_object.h"
#include "game/state/game_data.h"
#include "game/weapons/gun.h"
#include "game/weapons/weapon_holder.h"
#include "support/sent.h"

namespace test {

inline eng::PrefabRef fixture_prefab(eng::World& w, const std::string& file) {
    return eng::read_prefab_file(w, std::filesystem::path(MM_TEST_DIR) / "fixtures" / file, file);
}

struct Loadout {
    int weapon = 1;  // 0 launcher, 1 bolt-action, 2 semi-automatic, 3 machine gun
    int mission = 5;
    int clip = 1;
    int damage = 1;
    int zoom = 1;
    int rockets = 0;
};

struct WeaponRange {
    explicit WeaponRange(eng::RunnerOptions options = {}) : r(options) {}

    eng::Runner r;
    eng::World& w = r.world();
    eng::GameObject* player = nullptr;
    eng::MessageLog messages{w};
    WeaponHolder* holder = nullptr;
    Sent hud;          // what the HUD is sent once it is built
    Sent player_sent;  // what the player is sent from the end of its instantiation

    void build(const Loadout& l) {
        GameManager::level_no = l.mission;
        r.store().set_int("weapon_sel_1", l.weapon);
        if (l.rockets > 0) r.store().set_int("rocket_count", l.rockets);
        game_data* data = game_data::Instance();
        data->ist_clip_size = l.clip;
        data->ist_damage = l.damage;
        data->zoom = l.zoom;
        w.instantiate(fixture_prefab(w, "range_env.json"));
        hud = sent_to(messages, make_hud(w, 0));
        player = w.instantiate(w.load_prefab("player/player"));
        holder = player->get_component<WeaponHolder>();
        player_sent = sent_to(messages, *player);
        if (l.weapon == 0) holder->SwitchGun(0);
        r.step(1);
    }
    Gun& gun() const { return *holder->CurrentGun; }

    // A box across the line of fire, `distance` ahead of the eye.
    eng::GameObject& target(const char* tag, float distance, const char* name = "Target") {
        eng::GameObject& o = w.create_object(name);
        o.set_tag(eng::Name(tag));
        o.transform().set_position({0.0f, 2.3f, distance});
        o.add_component<eng::BoxCollider>().size = {6.0f, 6.0f, 0.5f};
        return o;
    }
    // Moves an object at once, for the queries too.
    static void move(eng::GameObject& o, eng::Vec3 position) {
        o.transform().set_position(position);
        eng::physics().sync_transforms();
    }
    // Steps until the weapon accepts a shot (at most `seconds`), then shoots; false when it never did.
    bool shoot_when_ready(double seconds = 5.0) {
        const int budget = static_cast<int>(seconds / r.fixed_dt());
        const double last_shot = gun().timefire;
        for (int i = 0; i < budget; ++i) {
            gun().Shoot();
            if (gun().timefire != last_shot) return true;
            r.step(1);
        }
        return false;
    }
    int count_named(const char* name) const {
        int n = 0;
        w.for_each_object([&](const eng::GameObject& o) { n += o.name() == name ? 1 : 0; });
        return n;
    }

    // Everything the object was sent since the range's log began (a target: since it was placed).
    Sent sent(const eng::GameObject& o) const { return Sent{&messages, o.ref(), 0}; }
};

}  // namespace test
