// Gun_Controller: start-up, the per-frame input rules and the ammunition label.
#include "game/assault/gun_controller.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/describe.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/ui/draw_list.h"
#include "game/assault/gun_activation.h"

using eng::Key;
using eng::PointerButton;

// What the player pressed, held and released this frame.
struct Gun_Controller::Buttons {
    bool primary_down, primary_up, primary_held;
    bool secondary_down, secondary_up, secondary_held;
    bool move_down, move_up, move_held, w_held;
    bool shift_held, shift_up, alt_down, alt_up, x_down, r_down;
    // Left false by read; update fills it in on a copy, since it depends on what the slots hold.
    bool number_down;

    // `trigger` and `trigger_before`: the handed-over fire button now and last frame.
    static Buttons read(bool trigger, bool trigger_before, bool pointer_trigger) {
        eng::Input& in = eng::input();
        // True when one of the four move keys satisfies the query, so edges count per key:
        // pressing D while W is held is another move_down.
        auto any = [&](auto query) {
            return (in.*query)(Key::w) || (in.*query)(Key::a) || (in.*query)(Key::s) || (in.*query)(Key::d);
        };
        Buttons b{};
        const bool pointer = pointer_trigger && in.button_held(PointerButton::left);
        // Merges the pointer and the HUD button into one trigger. The pointer was held last frame
        // if it is held without a fresh press, or has just been released. Pressing one source
        // while the other is held therefore gives no second primary_down, and primary_up waits
        // until both are let go.
        const bool held_before = (pointer && !in.button_down(PointerButton::left)) ||
                                 (pointer_trigger && in.button_up(PointerButton::left)) || trigger_before;
        b.primary_held = pointer || trigger;
        b.primary_down = b.primary_held && !held_before;
        b.primary_up = !b.primary_held && held_before;
        b.secondary_down = in.button_down(PointerButton::right);
        b.secondary_up = in.button_up(PointerButton::right);
        b.secondary_held = in.button_held(PointerButton::right);
        b.move_down = any(&eng::Input::key_down);
        b.move_up = any(&eng::Input::key_up);
        b.move_held = any(&eng::Input::key_held);
        b.w_held = in.key_held(Key::w);
        b.shift_held = in.key_held(Key::left_shift);
        b.shift_up = in.key_up(Key::left_shift);
        b.alt_down = in.key_down(Key::left_alt);
        b.alt_up = in.key_up(Key::left_alt);
        b.x_down = in.key_down(Key::x);
        b.r_down = in.key_down(Key::r);
        return b;
    }
};

void text_style::describe(eng::DescribeStruct<text_style>& d) {
    d.field("font_size", &text_style::font_size);
    d.field("color", &text_style::color);
}

void Gun_Controller::start() {
    transform().rotate(eng::Vec3(0.0f, -180.0f, 0.0f));
    show(Collimator_, false);
    show(MuzzleFlashLight, false);
    show(ShellEjecting, false);
    show_mode_icons();
    // Set in code, so values given to mystyle before start do not last.
    mystyle.font_size = 20.0f;
    mystyle.color = eng::colors::white;
    // Corrects negative amounts before the magazine is filled from AmmoQuantity, so clip never
    // starts below 0.
    sanitize_ammo();
    clip = AmmoQuantity;
    // Comes last, so a weapon waiting for its slot is set up before it switches itself off.
    if (wait_for_slot) game_object().set_active(false);
}

void Gun_Controller::sanitize_ammo() {
    if (AmmoQuantity < 0) {
        eng::log_warning("Gun_Controller on " + game_object().name() + ": AmmoQuantity " +
                         std::to_string(AmmoQuantity) + " is below 0; using 0");
        AmmoQuantity = 0;
    }
    if (AmmoReserve < 0) {
        eng::log_warning("Gun_Controller on " + game_object().name() + ": AmmoReserve " +
                         std::to_string(AmmoReserve) + " is below 0; using 0");
        AmmoReserve = 0;
    }
}

void Gun_Controller::show(const eng::ObjectRef& object, bool on) {
    if (eng::GameObject* o = object.get()) o->set_active(on);
}

void Gun_Controller::show_mode_icons() {
    show(AmmoIcon1, !alternate_mode());
    show(AmmoIcon2, alternate_mode());
}

bool Gun_Controller::primary_held() const {
    // The same trigger as Buttons::primary_held, but read live for callers that have no Buttons of
    // the frame.
    return trigger_held || (pointer_trigger && eng::input().button_held(PointerButton::left));
}

void Gun_Controller::update() {
    const Buttons b = Buttons::read(trigger_held, trigger_was_held_, pointer_trigger);
    // Saved only after read has used the old value; the other way round, a press of the HUD button
    // would never show as primary_down.
    trigger_was_held_ = trigger_held;
    Buttons with_numbers = b;
    with_numbers.number_down = number_key_puts_away();
    recall_on_own_key();
    // The rules overwrite one another's flags, so their order is a ranking. Standing in the normal
    // mode with both buttons held and rounds left, fire_rules raises Fire and zoom_fire_rules then
    // swaps it for ZoomFire. mirror_flags follows them all, so it works on the settled flags.
    alternate_mode_rules(b);
    slot_and_move_rules(with_numbers);
    reload_rules(b);
    fire_rules(b);
    run_and_zoom_rules(b);
    zoom_fire_rules(b);
    zoom_move_rules(b);
    melee_rules(b);
    mirror_flags(b.alt_up);
}

// A number key puts this weapon away only when it chooses another weapon: the
// key of this weapon's own slot, or of an empty slot, would leave the player
// with no weapon at all.
bool Gun_Controller::number_key_puts_away() const {
    const Gun_Activation* slots = eng::world().find_object_of_type<Gun_Activation>();
    eng::Input& in = eng::input();
    for (int n = 1; n <= Gun_Activation::slot_count; ++n) {
        if (!in.key_down(Gun_Activation::key_of(n))) continue;
        // With no Gun_Activation in the world, each number key from 1 to 7 puts the weapon away.
        if (!slots || slots->chooses_other_than(n, game_object())) return true;
    }
    return false;
}

// This weapon's own key while it is being put away: the player changed their
// mind, so it stays out (the slots drop the other weapon still waiting).
void Gun_Controller::recall_on_own_key() {
    // Runs before slot_and_move_rules, so pressing another filled slot's key in the same frame
    // still puts the weapon away.
    if (!PutAway) return;
    const Gun_Activation* slots = eng::world().find_object_of_type<Gun_Activation>();
    if (!slots) return;
    eng::Input& in = eng::input();
    for (int n = 1; n <= Gun_Activation::slot_count; ++n) {
        if (!in.key_down(Gun_Activation::key_of(n)) || slots->slot(n) != &game_object()) continue;
        PutAway = false;
        Idle = true;
        if (eng::Animator* a = animator.get()) a->set_bool("PutAway", false);
        return;
    }
}

void Gun_Controller::alternate_mode_rules(const Buttons& b) {
    if (!b.x_down || HasAlternateFireMode != 1) return;
    if (IsShotgun != 1) {
        AltToAndFrom = true;
        start_routine(AltToAndFromDelay());
        Idle = true;
        Select = false;
        SwitchToAlt1 = !SwitchToAlt1;
        show_mode_icons();
        return;
    }
    // Unlike the branch above, a shotgun refuses to switch while it is moving, firing or
    // reloading.
    if (Move || Fire || FastMove || Reload || EmptyReload) return;
    // Picks the transition from the old mode, so it has to come before the toggle: SwitchToAlt2
    // false raises AlternateTo and then becomes true.
    if (SwitchToAlt2) AlternateFrom = true;
    else AlternateTo = true;
    SwitchToAlt2 = !SwitchToAlt2;
    start_routine(AltToAndFromDelay());
    Idle = true;
    Select = false;
    show_mode_icons();
}

void Gun_Controller::put_away() {
    // Only flags change here; the object stays active, which is why Gun_Activation makes the next
    // weapon wait.
    PutAway = true;
    Idle = Select = Fire = AltFire = false;
}

void Gun_Controller::slot_and_move_rules(const Buttons& b) {
    if (b.number_down) put_away();
    if (b.move_down) {
        Move = true;
        Idle = Fire = AltFire = FastMove = Select = false;
    }
    if (b.move_up) {
        Idle = true;
        Move = Fire = AltFire = FastMove = false;
    }
}

void Gun_Controller::reload_rules(const Buttons& b) {
    // An empty reserve takes this branch every frame, with or without R, and drops any reload
    // flag. With a magazine of 30 and some reserve, R at clip 30 leaves the weapon idle and at
    // clip 12 starts Reload. At clip 0 R does nothing, because the trigger starts EmptyReload in
    // fire_rules.
    if ((b.r_down && clip == AmmoQuantity) || AmmoReserve <= 0) {
        Idle = true;
        Reload = EmptyReload = false;
    } else if (b.r_down && clip > 0 && clip < AmmoQuantity) {
        Reload = true;
        Idle = Fire = AltFire = false;
    }
}

void Gun_Controller::fire_rules(const Buttons& b) {
    if (b.primary_up) {
        Idle = true;
        DryFire = Fire = Move = AltFire = false;
        if (b.w_held) {
            Move = true;
            Idle = false;
        }
    } else if (b.primary_held && b.w_held) {
        (alternate_mode() ? AltFire : Fire) = true;
        // The fire flag is raised before the magazine is looked at; the blocks below take it back
        // when clip is 0.
        Idle = Move = Select = false;
    }
    // A held trigger has three outcomes: clip 0 with 90 in reserve starts EmptyReload, clip 5
    // fires, and clip 0 with an empty reserve is a dry fire.
    if (b.primary_held && clip <= 0 && AmmoReserve > 0) {
        start_fire_sound_stop();
        EmptyReload = true;
        Fire = AltFire = Idle = Move = Select = false;
    } else if (b.primary_held && clip > 0) {
        // Without W held, the normal mode keeps raising Fire while the trigger is down, but the
        // alternate mode raises AltFire only on the press.
        if (!alternate_mode()) Fire = true;
        else if (b.primary_down) AltFire = true;
        EmptyReload = Select = false;
    }
    if (b.primary_held && clip <= 0 && AmmoReserve <= 0) {
        start_fire_sound_stop();
        DryFire = true;
        Fire = AltFire = EmptyReload = Idle = Move = false;
        // On the press only, so holding the trigger does not ask for the sound again each frame.
        if (b.primary_down) dry_fire_sound();
    } else if (b.primary_up) {
        EmptyReload = false;
        Idle = true;
    }
}

void Gun_Controller::run_and_zoom_rules(const Buttons& b) {
    // Coming after fire_rules lets the run win: Shift with a move key clears Fire even while the
    // trigger is down.
    if (b.shift_held && b.move_held) {
        FastMove = true;
        Idle = Move = Reload = Fire = AltFire = Select = false;
    } else if (b.shift_up && b.move_held) {
        Move = true;
        FastMove = false;
    }
    // While one of these is set, the right button's edges change neither the zoom flags nor the
    // crosshair here.
    if (FastMove || MeleeAttack || Reload || EmptyReload) return;
    if (b.secondary_down) {
        ZoomIdle = true;
        Idle = Select = false;
        show(Crosshair_, false);
        play(ZoomSound);
    } else if (b.secondary_up) {
        ZoomIdle = false;
        Idle = true;
        show(Crosshair_, true);
        play(ZoomSound);
    }
}

void Gun_Controller::zoom_fire_rules(const Buttons& b) {
    const bool both = b.primary_held && b.secondary_held;
    if (both && clip > 0) {
        if (!alternate_mode()) {
            ZoomFire = true;
            AltZoomFire = false;
        } else if (b.primary_down) {
            AltZoomFire = true;
            ZoomFire = false;
        }
        Fire = AltFire = ZoomIdle = ZoomMove = Idle = false;
        show(Crosshair_, false);
    }
    // fire_rules has just set Idle for this release; with the zoom still held, the weapon settles
    // in ZoomIdle instead.
    if (b.primary_up && b.secondary_held) {
        ZoomIdle = true;
        ZoomFire = AltZoomFire = Idle = false;
    }
    if (b.secondary_up && b.primary_held) {
        Idle = true;
        ZoomIdle = ZoomFire = AltZoomFire = ZoomMove = false;
    }
    // With nothing left to load, the weapon stays zoomed and no reload is started.
    if (both && clip <= 0 && AmmoReserve <= 0) {
        start_fire_sound_stop();
        ZoomIdle = true;
        Move = ZoomFire = AltZoomFire = EmptyReload = false;
        if (b.primary_down) dry_fire_sound();
    }
}

void Gun_Controller::zoom_move_rules(const Buttons& b) {
    if (b.secondary_held && b.move_held) {
        ZoomMove = true;
        Fire = AltFire = ZoomFire = AltZoomFire = ZoomIdle = Idle = Move = Reload = EmptyReload = false;
        show(Crosshair_, false);
        // Firing outranks the zoomed walk, so ZoomMove set just above is taken back while the
        // trigger is held and rounds remain.
        if (b.primary_held && clip > 0) {
            ZoomFire = true;
            AltZoomFire = alternate_mode();
            ZoomMove = ZoomIdle = Idle = Move = false;
        }
    }
    // slot_and_move_rules answered this key release with Idle; a weapon still zoomed goes to
    // ZoomIdle.
    if (b.move_up && b.secondary_held) {
        ZoomIdle = true;
        ZoomMove = ZoomFire = AltZoomFire = Idle = Move = false;
    }
    if (b.secondary_up && b.move_held) {
        // ZoomMove is cleared too: left set, it would keep the zoomed walk after the zoom ended.
        Move = true;
        ZoomIdle = ZoomMove = ZoomFire = AltZoomFire = Idle = false;
    }
    // Has to follow the zoomed walk above, which clears the EmptyReload that fire_rules raised for
    // the same trigger; it is raised again here.
    if (b.primary_held && b.secondary_held && clip <= 0 && AmmoReserve > 0) {
        start_fire_sound_stop();
        EmptyReload = true;
        ZoomFire = AltZoomFire = Idle = Move = false;
    }
}

void Gun_Controller::melee_rules(const Buttons& b) {
    // Works on the edges of Alt, so MeleeAttack stays set while the key is down and blocks the
    // zoom changes of run_and_zoom_rules from the next frame on.
    if (b.alt_down) {
        MeleeAttack = true;
        Idle = Select = false;
    } else if (b.alt_up) {
        MeleeAttack = false;
        Idle = true;
    }
}

void Gun_Controller::late_update() {
    // Read each frame so the label follows a change of screen size: at height 720 its top edge is
    // at 680. With the default ammunition it first reads 30/90.
    const float height = static_cast<float>(eng::input().screen_height());
    const std::string label = std::to_string(clip) + "/" + std::to_string(AmmoReserve);
    eng::imgui_label(eng::rect_from_top_left(20.0f, height - 40.0f, 100.0f, 50.0f), label, mystyle.font_size,
                     mystyle.color);
}
