#include "game/bot/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/camera.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/store.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "game/bot/ground_targets.h"
#include "game/bot/scripted_rides.h"
#include "game/bot/vehicle_targets.h"
#include "game/common/living_soldiers.h"
#include "game/mission/in_game_gui.h"
#include "game/mission/outcome/mission_outcome.h"
#include "game/player/mouse_look.h"
#include "game/player/player_damage_controller.h"
#include "game/state/stored_keys.h"
#include "game/weapons/golden/golden_effect_controller.h"
#include "game/weapons/gun.h"
#include "game/weapons/hit_tags.h"
#include "game/common/run_state.h"
#include "game/common/tags.h"

namespace bot {
namespace {

constexpr eng::Vec2 look_home{320.0f, 420.0f};  // the left half, clear of the HUD's buttons
constexpr float look_step_px = 60.0f;            // the largest drag of one frame
constexpr float slider_drag_share = 0.5f;        // how far down the zoom slider is pulled
constexpr int slider_drag_frames = 6;
constexpr int retarget_frames = 12;
constexpr int refire_frames = 40;
constexpr float heal_below = 0.4f;
constexpr float barrel_reach = 6.0f;
constexpr float switch_share = 0.7f;  // another target must be this much closer to be taken instead  // a soldier this close to a barrel is caught by its blast

float degrees_of(float radians) { return radians * 57.2957795f; }

// a - b folded into [-180, 180).
float angle_between(float a, float b) {
    float d = std::fmod(a - b + 180.0f, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d - 180.0f;
}

float yaw_of(eng::Vec3 d) { return degrees_of(std::atan2(d.x, d.z)); }
float pitch_of(eng::Vec3 d) { return degrees_of(std::atan2(d.y, std::hypot(d.x, d.z))); }

// The look's angles are its own against its parent's: a truck turns its seated player with it.
float parent_yaw(const MouseLook& look) {
    const eng::GameObject* seat = look.transform().parent();
    return seat ? yaw_of(seat->transform().forward()) : 0.0f;
}

// Where to aim on a soldier: its head when it has one (a head shot kills outright), else its
// body part, else its chest height.
eng::Vec3 aim_point(const eng::GameObject& target) {
    const eng::Transform& t = target.transform();
    const eng::GameObject* body = nullptr;
    for (int i = 0; i < t.child_count(); ++i) {
        const eng::GameObject* c = t.child(i);
        if (!c) continue;
        if (c->compare_tag(tags::head)) return c->transform().position();
        if (!body && c->compare_tag(tags::body)) body = c;
    }
    if (body) return body->transform().position();
    if (target.compare_tag(tags::explosion_barrel)) return t.position() + eng::Vec3(0.0f, 0.45f, 0.0f);
    return t.position() + eng::Vec3(0.0f, 1.1f, 0.0f);
}

bool shown(const eng::GameObject* o) { return o && o->active_in_hierarchy(); }

// Whether a struck collider is part of the target: the target itself or a piece of it, or
// another part of the same soldier. Anything else in the same hierarchy (the ground and the
// covers of the environment a barrel stands in) is not.
bool part_of(const eng::GameObject* struck, const eng::GameObject& target) {
    for (const eng::GameObject* at = struck; at; at = at->transform().parent())
        if (at == &target) return true;
    const eng::GameObject& owner = hit_tags::owner(target);
    const bool soldier = owner.compare_tag(tags::ai) || owner.compare_tag(tags::enemy_soldier);
    return struck && soldier && &hit_tags::owner(*struck) == &owner;
}

bool in_sight(eng::Vec3 eye, const eng::GameObject& target) {
    const auto hit = eng::physics().linecast(eye, aim_point(target), Gun::shot_mask);
    return !hit || part_of(hit->object.get(), target);
}

}  // namespace

void AutoplayBot::before_frame() {
    eng::World* w = eng::current_world();
    if (!w) return;
    InGameGUI* gui = w->find_object_of_type<InGameGUI>();
    if (!gui) return;
    if (coins_at_start_ < 0) {
        coins_at_start_ = keys::get(eng::store(), keys::total_coins);
        head_shots_at_start_ = Gun::head_shots_taken;
    }
    ++frame_;
    if (tap_release_frame_ == frame_) eng::input().release_finger(tap_finger);
    report_.kills = run::soldier_killed;
    report_.head_shots = Gun::head_shots_taken - head_shots_at_start_;
    report_.enemies_alive = common::soldiers_alive();
    note_golden_flight();
    const mission_outcome* outcome = gui->get_component<mission_outcome>();
    if (outcome && outcome->is_game_ended) finish(*outcome);
    else play(*gui);
}

void AutoplayBot::finish(const mission_outcome& outcome) {
    if (frames_since_end_ < 0) {
        release_all();
        report_.outcome = outcome.game_status ? "won" : "lost";
        frames_since_end_ = 0;
    }
    ++frames_since_end_;
    report_.coins_paid = std::max(0, keys::get(eng::store(), keys::total_coins) - coins_at_start_);
}

void AutoplayBot::release_all() {
    eng::Input& in = eng::input();
    for (int f : {look_finger, slider_finger, fire_finger, tap_finger})
        if (in.find_touch(f)) in.release_finger(f);
    look_down_ = fire_down_ = false;
}

void AutoplayBot::play(InGameGUI& gui) {
    const eng::GameObject& hud = gui.game_object();
    if (shown(hud.transform().find("StartPanel"))) {
        tap_widget(gui, "StartPanel/StartButton");
        return;
    }
    if (shown(hud.transform().find("StorePanel"))) {  // opened by an empty item: back to the fight
        tap_widget(gui, "StorePanel/BackButton");
        return;
    }
    if (gui.Mode != 0) return;
    if (scripted_start_running()) return release_all();
    if (ground_targets::busy_with_terminal()) {
        release_all();
        return;
    }
    if (const char* ok = vehicle_targets::tutorial_ok(hud)) tap_widget(gui, ok);
    eng::GameObject* player = eng::world().find_with_tag(tags::player);
    const MouseLook* look = player ? player->get_component<MouseLook>() : nullptr;
    const eng::Camera* cam = eng::Camera::main();
    if (!look || !cam) return;
    const eng::Vec3 eye = cam->transform().position();

    if (frame_ % retarget_frames == 0 || !target_.get() || target_->compare_tag(tags::dead_soldier))
        choose_target(eye);
    assault_.before_aim(gui, target_.get(), frame_);
    heal(gui);
    if (vehicle_targets::needs_switch(target_.get())) {  // the launcher for vehicles, the rifle for the rest
        if (fire_down_) eng::input().release_finger(fire_finger), fire_down_ = false;
        tap_widget(gui, vehicle_targets::weapon_switch_button);
        return;
    }
    if (!target_.get()) {
        if (const char* objective = objective_play::widget_to_tap(gui)) tap_widget(gui, objective);
        if (fire_down_) eng::input().release_finger(fire_finger), fire_down_ = false;
        if (const auto watch = objective_watch_.point()) turn(*look, aim_at_point(eye, *watch));
        else sweep(*look);
        return;
    }
    const Aim aim = aim_at(eye + ride_lead_.ahead(*player));
    turn(*look, aim);
    zoom(gui);
    fire(gui);
}

bool AutoplayBot::tap_widget(const InGameGUI& gui, const char* path) {
    if (tap_release_frame_ >= frame_) return false;  // the last tap is still down
    const eng::GameObject* o = gui.game_object().transform().find(path);
    const auto* rect = o ? o->get_component<eng::RectTransform>() : nullptr;
    if (!shown(o) || !rect) return false;
    eng::input().press_finger(tap_finger, rect->screen_rect().center());
    tap_release_frame_ = frame_ + 1;
    return true;
}

// What a careful player shoots at: the nearest soldier in sight, of either family (the rifle's
// bullets hurt both, and the shot at the mission's last one becomes the golden bullet); with none
// in sight, a barrel next to a soldier (its blast reaches behind cover). An enemy vehicle in sight
// comes first: it is the threat, and the launcher's rockets are for it.
void AutoplayBot::choose_target(const eng::Vec3& eye) {
    if (eng::GameObject* vehicle = vehicle_targets::threat(eye)) return void(target_ = vehicle->ref());
    std::vector<eng::GameObject*>& soldiers = soldiers_;
    soldiers.clear();
    add_tagged("AI", soldiers);
    add_tagged("enemy_soldier", soldiers);
    eng::GameObject* best = nearest_in_sight(eye, soldiers);
    if (eng::GameObject* urgent = ground_targets::urgent_target(eye, !soldiers.empty())) {
        target_ = urgent->ref();
        return;
    }
    if (!best && !soldiers.empty()) best = nearest_in_sight(eye, barrels_near(soldiers));
    // A soldier still standing in sight is kept unless another is clearly closer: two at about
    // the same range would otherwise pull the aim to and fro and neither would be hit.
    eng::GameObject* current = target_.get();
    const bool keep = best && current && current != best && !current->compare_tag(tags::dead_soldier) &&
                      in_sight(eye, *current) &&
                      glm::distance(eye, aim_point(*best)) > switch_share * glm::distance(eye, aim_point(*current));
    if (!keep) target_ = best ? best->ref() : eng::ObjectRef();
}

// Counts each golden-bullet flight once, while it is in the air.
void AutoplayBot::note_golden_flight() {
    const golden_effect_controller* flight = eng::world().find_object_of_type<golden_effect_controller>();
    if (!flight || &flight->game_object() == golden_flight_.get()) return;
    golden_flight_ = flight->game_object().ref();
    ++report_.golden_shots;
}

void AutoplayBot::add_tagged(const char* tag, std::vector<eng::GameObject*>& out) {
    eng::world().find_all_with_tag(eng::Name(tag), tagged_refs_);
    for (const eng::ObjectRef& r : tagged_refs_)
        if (eng::GameObject* o = r.get()) out.push_back(o);
}

const std::vector<eng::GameObject*>& AutoplayBot::barrels_near(const std::vector<eng::GameObject*>& soldiers) {
    all_barrels_.clear();
    add_tagged("explosion_barrel", all_barrels_);
    barrels_.clear();
    for (eng::GameObject* barrel : all_barrels_)
        for (const eng::GameObject* s : soldiers)
            if (glm::distance(barrel->transform().position(), s->transform().position()) < barrel_reach) {
                barrels_.push_back(barrel);
                break;
            }
    return barrels_;
}

eng::GameObject* AutoplayBot::nearest_in_sight(const eng::Vec3& eye, const std::vector<eng::GameObject*>& among) {
    eng::GameObject* best = nullptr;
    float best_distance = 0.0f;
    for (eng::GameObject* s : among) {
        const float d = glm::distance(eye, aim_point(*s));
        if (best && d >= best_distance) continue;
        if (!in_sight(eye, *s)) continue;
        best = s;
        best_distance = d;
    }
    return best;
}

AutoplayBot::Aim AutoplayBot::aim_at(const eng::Vec3& eye) const { return aim_at_point(eye, aim_point(*target_)); }

AutoplayBot::Aim AutoplayBot::aim_at_point(const eng::Vec3& eye, const eng::Vec3& point) {
    const eng::Vec3 to = point - eye;
    const eng::Vec3 facing = eng::Camera::main()->transform().forward();
    return {yaw_of(to), pitch_of(to), angle_between(yaw_of(to), yaw_of(facing)), pitch_of(to) - pitch_of(facing),
            glm::length(to)};
}

// Drags the look finger so the view's own targets reach the aim. The view only
// follows its targets while the finger moves, so a settled aim still jiggles.
void AutoplayBot::turn(const MouseLook& look, const Aim& aim) {
    eng::Input& in = eng::input();
    if (!look_down_) {
        in.press_finger(look_finger, look_home);
        look_at_ = look_home;
        look_down_ = true;
        return;
    }
    const float per_px = eng::Camera::main()->field_of_view * MouseLook::fov_to_sensitivity * MouseLook::drag_sensitivity();
    if (per_px <= 0.0f) return;
    // The camera sits off the look's own angles by sway, breath and kick; aim so that it, not
    // the look, reaches the goal.
    // The offset is the camera's own turn against the look's object, not the look's lag.
    const eng::Vec3 facing = eng::Camera::main()->transform().forward();
    const eng::Vec3 body = look.transform().forward();
    const float yaw_offset = angle_between(yaw_of(facing), yaw_of(body));
    const float pitch_offset = pitch_of(facing) - pitch_of(body);
    eng::Vec2 drag{angle_between(aim.yaw_goal - yaw_offset - parent_yaw(look), look.rotationXtemp) / per_px,
                   (aim.pitch_goal - pitch_offset - look.rotationYtemp) / per_px};
    drag = glm::clamp(drag, eng::Vec2(-look_step_px), eng::Vec2(look_step_px));
    if (std::abs(drag.x) < 0.25f && std::abs(drag.y) < 0.25f) drag.x = (frame_ % 2 == 0) ? 0.2f : -0.2f;
    const eng::Vec2 next = look_at_ + drag;
    if (next.x < 40.0f || next.x > 600.0f || next.y < 80.0f || next.y > 720.0f) {
        in.release_finger(look_finger);
        look_down_ = false;
        return;
    }
    in.move_finger(look_finger, next);
    look_at_ = next;
}

// Raises the scope with the zoom button, then pulls the radial slider down once.
void AutoplayBot::zoom(const InGameGUI& gui) {
    eng::Input& in = eng::input();
    if (slider_step_ > 0) {
        const eng::GameObject* slider = gui.game_object().transform().find("Controls/ZoomSlider");
        const auto* rect = slider ? slider->get_component<eng::RectTransform>() : nullptr;
        if (!rect) {
            slider_step_ = -1;
            return;
        }
        if (slider_step_ == 1) {
            slider_at_ = rect->screen_rect().center();
            in.press_finger(slider_finger, slider_at_);
        } else if (slider_step_ <= slider_drag_frames) {
            const float share = slider_drag_share * static_cast<float>(slider_step_ - 1) / (slider_drag_frames - 1);
            in.move_finger(slider_finger, {slider_at_.x, slider_at_.y * (1.0f - share)});
        } else {
            in.release_finger(slider_finger);
            slider_step_ = -1;
            return;
        }
        ++slider_step_;
        return;
    }
    if (run::Zooming || frame_ % 30 != 0) return;
    if (tap_widget(gui, "Controls/ZoomButton") && slider_step_ == 0) slider_step_ = 1;
}

// Holds the fire button while the screen centre, where the rifle's ray goes, is on the target.
// A press that began while the button was hidden (reloading) never counts, so a long hold is
// lifted and pressed again.
void AutoplayBot::fire(const InGameGUI& gui) {
    eng::Input& in = eng::input();
    const eng::Transform& view = eng::Camera::main()->transform();
    const auto hit = eng::physics().raycast(view.position(), view.forward(), Gun::shot_range, Gun::shot_mask);
    const eng::GameObject* struck = hit ? hit->object.get() : nullptr;
    const bool on_target = part_of(struck, *target_);
    const eng::GameObject* button = gui.game_object().transform().find("Controls/FireButton");
    const auto* rect = button ? button->get_component<eng::RectTransform>() : nullptr;
    const bool usable = shown(button) && rect;
    if (fire_down_ && (!on_target || !usable || ++fire_held_ > refire_frames)) {
        in.release_finger(fire_finger);
        fire_down_ = false;
        return;
    }
    if (on_target && usable && !fire_down_) {
        in.press_finger(fire_finger, rect->screen_rect().center());
        fire_down_ = true;
        fire_held_ = 0;
    }
}

void AutoplayBot::heal(const InGameGUI& gui) {
    if (frame_ % 120 != 0) return;
    const eng::GameObject* player = eng::world().find_with_tag(tags::player);
    const auto* health = player ? player->get_component<player_damage_controller>() : nullptr;
    if (!health || health->total_health <= 0.0f || keys::get(eng::store(), keys::medic_pack_count) <= 0) return;
    if (1.0f - health->overall_damage / health->total_health < heal_below) tap_widget(gui, "Controls/MedicButton");
}

// With nothing in sight the view swings slowly between its yaw limits, level.
void AutoplayBot::sweep(const MouseLook& look) {
    if (look.rotationXtemp >= look.maximumX - 5.0f) sweep_dir_ = -1.0f;
    if (look.rotationXtemp <= look.minimumX + 5.0f) sweep_dir_ = 1.0f;
    Aim drift;
    drift.yaw_goal = look.rotationXtemp + parent_yaw(look) + sweep_dir_ * 1.5f;
    drift.pitch_goal = look.rotationYtemp * 0.9f;
    turn(look, drift);
}

}  // namespace bot
