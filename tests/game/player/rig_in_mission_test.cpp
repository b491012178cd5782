// The player rig in the mission scene: scene "1" with the rig prefab and the
// HUD's buttons wired in loads, starts, shoots and ducks.
#include <gtest/gtest.h>


#include "engine/camera.h"
#include "engine/input/input_script.h"
#include "engine/ui/rect_transform.h"
#include "engine/runner.h"
#include "engine/ui/graphic.h"
#include "game/mission/game_manager.h"
#include "game/mission/game_starter.h"
#include "game/mission/in_game_gui.h"
#include "game/player/player_duck.h"
#include "game/player/mouse_look.h"
#include "game/player/player_damage_controller.h"
#include "game/weapons/fps_input_controller.h"
#include "game/weapons/gun.h"
#include "game/weapons/weapon_holder.h"

namespace {

TEST(RigInMission, SceneOneWithTheRigLoadsStartsAndShoots) {
    eng::Runner r;
    // The level number is static and outlives a runner, so each test sets it for itself, and
    // before the load so that the scene starts up with it.
    GameManager::level_no = 1;
    ASSERT_TRUE(r.load("1"));
    // The first frames run before the game is started, so that the scene's objects have had their
    // start.
    r.step(2);
    game_starter* starter = r.world().find_object_of_type<game_starter>();
    ASSERT_NE(starter, nullptr);
    starter->start_the_game();
    r.step(60);

    eng::GameObject* player = r.world().find_with_tag(eng::Name("Player"));
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->get_component<MouseLook>(), nullptr);
    EXPECT_FLOAT_EQ(player->get_component<player_damage_controller>()->total_health, 250.0f);
    WeaponHolder* holder = player->get_component<WeaponHolder>();
    ASSERT_NE(holder->CurrentGun.get(), nullptr);
    Gun& rifle = *holder->CurrentGun;
    EXPECT_EQ(holder->GunIndex, 1);
    EXPECT_EQ(rifle.gun_damage, 150);  // mission 1
    // The prefab cannot hold a reference to a scene object, so this and the button below show that
    // the rig was joined to the scene it was loaded with.
    EXPECT_EQ(rifle.NormalCamera.get(), &eng::Camera::main()->game_object());
    EXPECT_NE(rifle.shoot_btn.get(), nullptr);

    const int ammo = rifle.AmmoIn;
    player->get_component<FPSInputController>()->shoot_pressed();
    // Checked without a step in between: the shot and its round are taken within the call.
    EXPECT_EQ(rifle.AmmoIn, ammo - 1);
    // One more second lets warnings raised in later frames reach the log as well. Each text is how
    // a rig component would begin a warning about itself, so a count of 0 means that none
    // complained.
    r.step(60);
    for (const char* who : {"Gun on", "MouseLook on", "FPSController on", "GunHanddle", "FPSInputController on"})
        EXPECT_EQ(r.log().count_containing(who), 0) << who;
}

TEST(RigInMission, HitsShowTheHudDamageOverlayWhichFadesAndHides) {
    eng::Runner r;
    GameManager::level_no = 1;
    ASSERT_TRUE(r.load("1"));
    r.step(2);
    r.world().find_object_of_type<game_starter>()->start_the_game();
    r.step(2);
    eng::GameObject* overlay = r.world().find("player_damage_texture");
    ASSERT_NE(overlay, nullptr);
    eng::Image* image = overlay->get_component<eng::Image>();
    EXPECT_FALSE(image->enabled());  // off until the first hit
    player_damage_controller* health = r.world().find_with_tag(eng::Name("Player"))->get_component<player_damage_controller>();
    health->TakeDamage(10);
    // No step is run after the hit, so the overlay has to come on within TakeDamage itself.
    EXPECT_TRUE(image->enabled());
    r.step_seconds(1.0);
    EXPECT_FALSE(image->enabled());  // recovered: off again, ready at full strength
    // The alpha is restored when the overlay goes off; otherwise the next hit would begin already
    // faded.
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    health->TakeDamage(10);  // absorbed now, paid with the next healing step
    // The second hit shows only at a healing step, whose frame is not fixed, so the test waits for
    // the overlay for up to 3 s.
    ASSERT_TRUE(r.step_until([&] { return image->enabled(); }, 60 * 3));
    // Six steps are 0.1 s into the fade. The two bounds below catch an overlay that does not fade
    // as well as one that vanishes at once.
    r.step(6);
    EXPECT_LT(image->color.a, 0.9f);  // fading while the hit lasts
    EXPECT_GT(image->color.a, 0.2f);
    EXPECT_GT(health->overall_damage, 0.0f);
}

// Mission 1 has no duck points (no assault movement refreshes them): the HUD's duck
// button lowers the view where the player stands and a second press stands it up.
TEST(RigInMission, TheDuckButtonLowersTheViewInPlaceInAMissionWithoutDuckPoints) {
    eng::Runner r;
    GameManager::level_no = 1;
    ASSERT_TRUE(r.load("1"));
    r.step(2);
    r.world().find_object_of_type<game_starter>()->start_the_game();
    r.step(30);
    eng::GameObject* player = r.world().find_with_tag(eng::Name("Player"));
    ASSERT_NE(player, nullptr);
    // Only read from here on: the presses go through the touch input, so the button's wiring is
    // tested along with the duck.
    const DuckManager& duck = *player->get_component<DuckManager>();
    const eng::Vec3 stand = player->transform().position();
    const eng::GameObject* button = r.world().find_object_of_type<InGameGUI>()->game_object().transform().find(
        "Controls/DuckButton");
    // Checked first because a tap on a missing or hidden button would reach nothing and look like
    // a duck that fails.
    ASSERT_TRUE(button && button->active_in_hierarchy());
    eng::InputScript finger{r};
    // The centre is in screen coordinates, where the tap lands. It is taken once and used for both
    // taps, so the button has to stay where it is while the player ducks.
    const eng::Vec2 at = button->get_component<eng::RectTransform>()->screen_rect().center();

    finger.tap(at);
    r.step(60);
    EXPECT_TRUE(duck.GetIfDucking());
    const eng::Vec3 low = player->transform().position();
    EXPECT_NEAR(low.x, stand.x, 0.01f);
    EXPECT_NEAR(low.z, stand.z, 0.01f);
    // The view should sink by about 0.9, give or take 0.15 for the height at which the movement
    // stops.
    EXPECT_NEAR(stand.y - low.y, 0.9f, 0.15f);
    // Two more seconds without a press: nothing but the button may stand the player up.
    r.step(120);  // stays down
    EXPECT_NEAR(player->transform().position().y, low.y, 0.01f);

    finger.tap(at);
    r.step(60);
    EXPECT_FALSE(duck.GetIfDucking());
    // Measured over all three axes, so a player who stands up at the right height but in another
    // place fails too.
    EXPECT_LT(eng::distance(player->transform().position(), stand), 0.15f);
}

}  // namespace
