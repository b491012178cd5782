// The assault mission in the mission scene: the kit is taken in hand with the rifle
// out and the rifles put away, the HUD's fire button fires the weapon out (real
// shots that hurt), each firing point's wave waits for the player's arrival, the
// duck points are the point's own, and ADVANCE is offered only at a cleared point.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/input/input.h"
#include "engine/runner.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "game/ai_kit/ai_health.h"
#include "game/assault/assault_loadout.h"
#include "game/assault/assault_points.h"
#include "game/assault/gun_activation.h"
#include "game/assault/gun_controller.h"
#include "game/common/living_soldiers.h"
#include "game/enemies/wave_manager.h"
#include "game/mission/game_manager.h"
#include "game/mission/game_starter.h"
#include "game/player/player_duck.h"
#include "game/player/scripted/assault_advance.h"
#include "game/weapons/gun.h"
#include "game/weapons/weapon_holder.h"

namespace {

constexpr int assault_mission = 12;

struct AssaultMission : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    assault_loadout* loadout = nullptr;
    assault_points* points = nullptr;
    AssaultAdvance* mover = nullptr;
    Wave_manager* waves = nullptr;

    void SetUp() override {
        GameManager::level_no = assault_mission;
        ASSERT_TRUE(r.load("1"));
        r.step(2);
        w.find_object_of_type<game_starter>()->start_the_game();
        r.step(2);
        loadout = w.find_object_of_type<assault_loadout>();
        points = w.find_object_of_type<assault_points>();
        waves = w.find_object_of_type<Wave_manager>();
        mover = w.find_with_tag(eng::Name("Player"))->get_component<AssaultAdvance>();
        ASSERT_TRUE(loadout && points && waves && mover);
    }
    bool arrived() { return r.step_until([&] { return !mover->start_moving; }, 60 * 30); }
    // Every kit soldier standing now falls, as if shot.
    void clear_the_field() {
        ASSERT_TRUE(r.step_until([&] { return !Wave_manager::enemies_still_to_come() || common::soldiers_alive() > 0; }, 60 * 20));
        ASSERT_TRUE(r.step_until([&] {
            std::vector<eng::ObjectRef> soldiers;
            w.find_all_with_tag(eng::Name("AI"), soldiers);
            for (eng::ObjectRef& s : soldiers)
                if (Korvane::AIHealth* h = s ? s->get_component<Korvane::AIHealth>() : nullptr) h->TakeDamage(100000);
            return common::soldiers_alive() == 0 && Wave_manager::field_is_clear();
        }, 60 * 40));
        r.step(2);
    }
    eng::GameObject* advance_button() { return points->advance_button.get(); }
};

TEST_F(AssaultMission, TheKitIsInHandWithTheRifleOutAndTheRiflesPutAway) {
    r.step(60);
    ASSERT_NE(loadout->kit_in_hand.get(), nullptr);
    EXPECT_TRUE(loadout->kit_in_hand->transform().is_child_of(eng::Camera::main()->game_object()));
    Gun_Controller* out = loadout->weapon_out();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->game_object().name(), "AssaultRifle");
    for (const eng::Ref<Gun>& g : w.find_with_tag(eng::Name("Player"))->get_component<WeaponHolder>()->Guns)
        EXPECT_FALSE(g->Active);
    EXPECT_EQ(r.log().count_containing("warning"), 0);
}

TEST_F(AssaultMission, EachPointsWaveWaitsForThePlayerAndAdvanceComesWhenItIsClear) {
    EXPECT_EQ(waves->wave_count, 0);  // nobody out while the player is carried to the first point
    ASSERT_TRUE(arrived());
    EXPECT_EQ(mover->current_point, 1);
    r.step(2);
    EXPECT_EQ(waves->wave_count, 1);

    // The duck points are the first point's own.
    DuckManager* duck = mover->get_component<DuckManager>();
    const eng::GameObject* p1 = points->duck_points[0].get();
    EXPECT_EQ(duck->upPosition, p1->transform().find("DuckUp")->transform().position());
    EXPECT_EQ(duck->downPosition, p1->transform().find("DuckDown")->transform().position());

    EXPECT_FALSE(advance_button()->active_self());
    points->advance();  // soldiers still standing: no advance
    EXPECT_FALSE(mover->start_moving);

    clear_the_field();
    EXPECT_EQ(waves->wave_count, 1);  // the next point's soldiers still wait
    EXPECT_TRUE(advance_button()->active_in_hierarchy());
    points->advance();
    EXPECT_TRUE(mover->start_moving);
    EXPECT_FALSE(advance_button()->active_self());
    ASSERT_TRUE(arrived());
    EXPECT_EQ(mover->current_point, 2);
    r.step(2);
    EXPECT_EQ(waves->wave_count, 2);
    const eng::GameObject* p2 = points->duck_points[1].get();
    EXPECT_EQ(duck->upPosition, p2->transform().find("DuckUp")->transform().position());
}

TEST_F(AssaultMission, TheLastPointClearedWinsAndOffersNoAdvance) {
    const int last = static_cast<int>(mover->move_points.size()) - 1;
    for (int n = 1; n <= last; ++n) {
        ASSERT_TRUE(arrived()) << "point " << n;
        clear_the_field();
        if (n < last) {
            ASSERT_TRUE(advance_button()->active_in_hierarchy()) << "point " << n;
            points->advance();
        }
    }
    EXPECT_FALSE(advance_button()->active_self());
    EXPECT_TRUE(r.step_until([&] { return w.find_object_of_type<GameManager>()->is_game_ended(); }, 60 * 10));
    EXPECT_TRUE(w.find_object_of_type<GameManager>()->is_game_status);
}

// The HUD's fire button is the trigger: holding it fires the rifle out, with its muzzle flash
// and casings; its shots spend cartridges and hurt the soldier in the middle of the screen.
TEST_F(AssaultMission, HoldingTheFireButtonFiresTheWeaponOutAndItsShotsHurt) {
    ASSERT_TRUE(arrived());
    ASSERT_TRUE(r.step_until([&] { return common::soldiers_alive() > 0; }, 60 * 10));
    std::vector<eng::ObjectRef> soldiers;
    w.find_all_with_tag(eng::Name("AI"), soldiers);
    ASSERT_FALSE(soldiers.empty());
    eng::Ref<Korvane::AIHealth> health(soldiers[0]->get_component<Korvane::AIHealth>());
    const int before = health->Health();
    // The soldier is held in the line of fire, close to the player.
    eng::Transform& view = eng::Camera::main()->transform();
    auto hold_in_sight = [&] {
        if (soldiers[0]) soldiers[0]->transform().set_position(view.position() + view.forward() * 6.0f - eng::Vec3(0.0f, 1.2f, 0.0f));
    };

    Gun_Controller* rifle = loadout->weapon_out();
    ASSERT_NE(rifle, nullptr);
    const int clip = rifle->clip;
    eng::GameObject* fire = w.find("HUD")->transform().find("Controls/FireButton");
    const eng::Vec2 at = fire->get_component<eng::RectTransform>()->screen_rect().center();
    eng::GameObject* flash = rifle->MuzzleFlash1.get();
    ASSERT_NE(flash, nullptr);
    bool flashed = false, casing_thrown = false;
    eng::input().press_finger(7, at);
    for (int i = 0; i < 30; ++i) {
        hold_in_sight(), r.step(1);
        flashed = flashed || flash->active_self();
        casing_thrown = casing_thrown || w.find("SpentCasing");
    }
    EXPECT_TRUE(flashed);
    EXPECT_TRUE(casing_thrown);
    EXPECT_TRUE(rifle->trigger_held);
    EXPECT_LT(rifle->clip, clip);
    eng::input().release_finger(7);
    for (int i = 0; i < 30; ++i) hold_in_sight(), r.step(1);
    EXPECT_FALSE(rifle->trigger_held);
    EXPECT_TRUE(!health || health->Health() < before);  // hurt, or fallen and gone
}

// A press on the look area is a drag of the view: with the HUD's fire button as the trigger,
// the pointer's button fires nothing.
TEST_F(AssaultMission, APressOnTheLookAreaFiresNothing) {
    ASSERT_TRUE(arrived());
    r.step(2);
    Gun_Controller* rifle = loadout->weapon_out();
    ASSERT_NE(rifle, nullptr);
    const int clip = rifle->clip;
    eng::input().move_pointer(eng::Vec2(320.0f, 420.0f));
    eng::input().press_button(eng::PointerButton::left);
    r.step(30);
    eng::input().release_button(eng::PointerButton::left);
    r.step(2);
    EXPECT_EQ(rifle->clip, clip);
    EXPECT_FALSE(rifle->Fire);
}

}  // namespace

namespace {

// The weapon button brings out the next weapon (the rifle plays its put-away first) and
// turns its picture over; the shotgun then fires from the HUD's fire button like the rifle.
TEST_F(AssaultMission, TheWeaponButtonSwitchesToTheShotgunWhichFiresAndThePictureFollows) {
    ASSERT_TRUE(arrived());
    r.step(2);
    eng::GameObject* button = loadout->weapon_picture.get();
    ASSERT_NE(button, nullptr);
    const eng::Image* picture = button->get_component<eng::Image>();
    const eng::AssetId rifle_picture = picture->sprite;
    const eng::Vec2 at = button->get_component<eng::RectTransform>()->screen_rect().center();
    eng::input().press_finger(8, at);
    r.step(1);
    eng::input().release_finger(8);
    r.step(60);
    r.step(60);  // and it stays out
    Gun_Controller* out = loadout->weapon_out();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->game_object().name(), "AssaultShotgun");
    EXPECT_NE(picture->sprite, rifle_picture);

    const int shells = out->clip;
    eng::GameObject* fire = w.find("HUD")->transform().find("Controls/FireButton");
    eng::input().press_finger(7, fire->get_component<eng::RectTransform>()->screen_rect().center());
    r.step(60);
    eng::input().release_finger(7);
    r.step(2);
    EXPECT_LT(out->clip, shells);
}

}  // namespace

namespace {

// DUCK at a firing point takes the view down behind the point's wall and back up to
// where the player stood on arrival.
TEST_F(AssaultMission, DuckGoesDownBehindTheWallAndBackUp) {
    ASSERT_TRUE(arrived());
    r.step(2);
    DuckManager* duck = mover->get_component<DuckManager>();
    const eng::Vec3 standing = mover->transform().position();
    w.find("HUD")->send_message(eng::Name("Duck_Pressed"));
    ASSERT_TRUE(r.step_until([&] { return !duck->canUpdateRun; }, 60 * 3));
    EXPECT_TRUE(duck->isDucking);
    EXPECT_NEAR(mover->transform().position().y, duck->downPosition.y, 0.1f);
    w.find("HUD")->send_message(eng::Name("Duck_Pressed"));
    ASSERT_TRUE(r.step_until([&] { return !duck->canUpdateRun; }, 60 * 3));
    EXPECT_FALSE(duck->isDucking);
    EXPECT_LT(eng::distance(mover->transform().position(), standing), 0.15f);  // up where it stood
    EXPECT_GT(duck->upPosition.y - duck->downPosition.y, 1.0f);  // the view goes below the wall's top
}

}  // namespace
