// The accessibility choices: stored and read back (bad values said and replaced), and
// honoured in a mission: the left-handed HUD mirrors the play controls and the look half,
// the HUD scale grows the controls about their anchors, the colour-blind-safe crosshair,
// and the fire button as a toggle in an assault mission.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <limits>

#include "engine/camera.h"
#include "engine/input/input.h"
#include "engine/platform/store.h"
#include "engine/runner.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "game/assault/assault_loadout.h"
#include "game/assault/assault_points.h"
#include "game/assault/gun_controller.h"
#include "game/audio/interactive_sound_player.h"
#include "game/audio/subtitle_lines.h"
#include "game/audio/voice_cues.h"
#include "game/mission/in_game_gui.h"
#include "game/audio/radio_subtitles.h"
#include "game/player/mouse_look.h"
#include "game/player/scripted/assault_advance.h"
#include "game/state/accessibility.h"
#include "game/state/stored_keys.h"
#include "game/weapons/gun.h"
#include "game/weapons/hold_to_fire_button.h"
#include "support/mission_start.h"

namespace {

using accessibility::Options;

TEST(AccessibilitySettings, StoredChoicesComeBackAndBadOnesAreReplaced) {
    struct Case {
        const char* what;
        int subtitles, left, safe, toggle;  // -1: absent
        float scale;                        // 0: absent
        bool sound_on;
        Options expected;
    };
    const Case cases[] = {
        {"nothing stored, sound on", -1, -1, -1, -1, 0.0f, true, {false, false, false, 1.0f, false}},
        {"nothing stored, sound off: subtitles on", -1, -1, -1, -1, 0.0f, false, {true, false, false, 1.0f, false}},
        {"all chosen", 1, 1, 1, 1, 0.8f, true, {true, true, true, 0.8f, true}},
        {"subtitles chosen off with the sound off", 0, 0, 0, 0, 1.2f, false, {false, false, false, 1.2f, false}},
        {"nonsense", 7, -3, 2, 9, 3.0f, false, {true, false, false, 1.25f, false}},
        {"too small a HUD", 1, 1, 0, 0, 0.2f, true, {true, true, false, 0.75f, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<eng::Store> store = eng::Store::in_memory();
        eng::Store& s = *store;
        auto put = [&](const keys::IntKey& k, int v) {
            if (v != -1) keys::set(s, k, v);
        };
        put(keys::subtitles, c.subtitles);
        put(keys::left_handed_hud, c.left);
        put(keys::colour_blind_safe, c.safe);
        put(keys::fire_toggle, c.toggle);
        if (c.scale != 0.0f) keys::set(s, keys::hud_scale, c.scale);
        const Options o = accessibility::read(s, c.sound_on);
        EXPECT_EQ(o.subtitles, c.expected.subtitles);
        EXPECT_EQ(o.left_handed, c.expected.left_handed);
        EXPECT_EQ(o.colour_safe, c.expected.colour_safe);
        EXPECT_FLOAT_EQ(o.hud_scale, c.expected.hud_scale);
        EXPECT_EQ(o.fire_toggle, c.expected.fire_toggle);
        // Written to a store's file and read again once it is opened anew, they are the same
        // (and, stored, no longer follow the sound).
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / ("marksman_access_" + std::to_string(::getpid()) + ".db");
        std::filesystem::remove(file);
        {
            std::unique_ptr<eng::Store> written = eng::Store::open(file);
            accessibility::write(*written, o);
            written->flush();
        }
        std::unique_ptr<eng::Store> reopened = eng::Store::open(file);
        const Options back = accessibility::read(*reopened, !c.sound_on);
        reopened.reset();
        std::filesystem::remove(file);
        EXPECT_EQ(back.subtitles, o.subtitles);
        EXPECT_EQ(back.left_handed, o.left_handed);
        EXPECT_EQ(back.colour_safe, o.colour_safe);
        EXPECT_FLOAT_EQ(back.hud_scale, o.hud_scale);
        EXPECT_EQ(back.fire_toggle, o.fire_toggle);
    }
}

// Mission 1 started with these choices in the store.
struct Mission {
    eng::Runner r;
    eng::World& w = r.world();

    explicit Mission(const Options& o, int level = 1) {
        accessibility::write(r.store(), o);
        EXPECT_TRUE(test::load_mission(r, level));
        test::start_mission(r);
    }
    eng::Rect rect(const char* path) {
        eng::GameObject* o = w.find("HUD")->transform().find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->get_component<eng::RectTransform>()->screen_rect() : eng::Rect{};
    }
};

TEST(AccessibleHud, LeftHandedMirrorsThePlayControlsAndTheScaleGrowsThemAboutTheirAnchors) {
    Mission normal(Options{});
    const eng::Vec2 screen = eng::input(normal.w).screen_size();
    const eng::Rect fire = normal.rect("Controls/FireButton"), health = normal.rect("HealthGauge");
    const eng::Rect crosshair = normal.rect("Controls/Crosshair");
    ASSERT_GT(fire.center().x, screen.x / 2.0f);
    ASSERT_LT(health.center().x, screen.x / 2.0f);

    Options left;
    left.left_handed = true;
    Mission mirrored(left);
    const eng::Rect fire_l = mirrored.rect("Controls/FireButton"), health_l = mirrored.rect("HealthGauge");
    EXPECT_LT(fire_l.center().x, screen.x / 2.0f) << "FIRE is on the left";
    EXPECT_NEAR(fire_l.center().x, screen.x - fire.center().x, 1.0f);
    EXPECT_NEAR(fire_l.center().y, fire.center().y, 1.0f);
    EXPECT_NEAR(health_l.center().x, screen.x - health.center().x, 1.0f);
    EXPECT_NEAR(mirrored.rect("Controls/Crosshair").center().x, crosshair.center().x, 0.5f);

    Options big;
    big.hud_scale = 1.25f;
    Mission scaled(big);
    const eng::Rect fire_b = scaled.rect("Controls/FireButton");
    EXPECT_NEAR(fire_b.width, fire.width * 1.25f, 1.0f);
    // The button's anchor is the screen's bottom-right corner: its gap from there grows too.
    EXPECT_NEAR(screen.x - fire_b.max().x, (screen.x - fire.max().x) * 1.25f, 1.0f);
    EXPECT_NEAR(fire_b.min().y, fire.min().y * 1.25f, 1.0f);
    EXPECT_NEAR(scaled.rect("Controls/Crosshair").center().x, crosshair.center().x, 0.5f);
}

// Left-handed, a drag on the right half turns the view and one on the left half does not.
TEST(AccessibleHud, LeftHandedTheRightHalfLooks) {
    Options left;
    left.left_handed = true;
    Mission m(left);
    eng::Input& in = eng::input(m.w);
    const MouseLook* look = m.w.find_object_of_type<MouseLook>();
    ASSERT_NE(look, nullptr);
    auto drag = [&](float x) {
        const float before = look->rotationXtemp;
        in.press_finger(5, {x, 400.0f});
        m.r.step();
        for (int i = 1; i <= 6; ++i) {
            in.move_finger(5, {x + 20.0f * static_cast<float>(i), 400.0f});
            m.r.step();
        }
        in.release_finger(5);
        m.r.step(2);
        return look->rotationXtemp - before;
    };
    EXPECT_GT(drag(800.0f), 1.0f);
    EXPECT_EQ(drag(200.0f), 0.0f);
}

// The crosshair's colour tells an enemy from the rest; the safe pair uses neither pure red nor
// pure green and differs in brightness, so it reads without telling red from green.
TEST(AccessibleHud, TheColourBlindSafeCrosshairAvoidsRedAgainstGreen) {
    for (bool safe : {false, true}) {
        const eng::Color enemy = accessibility::crosshair_colour(true, safe);
        const eng::Color other = accessibility::crosshair_colour(false, safe);
        auto luma = [](eng::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
        EXPECT_NE(enemy, other);
        if (safe) {
            EXPECT_GT(std::abs(enemy.b - other.b), 0.5f) << "apart in blue, which red-green blindness keeps";
            EXPECT_GT(std::abs(luma(enemy) - luma(other)), 0.05f);
        }
    }
    Options safe;
    safe.colour_safe = true;
    Mission m(safe);
    Gun* gun = m.w.find_object_of_type<Gun>();
    ASSERT_NE(gun, nullptr);
    eng::Image* crosshair = gun->crosshair.get();
    ASSERT_NE(crosshair, nullptr);
    m.r.step(30);
    const eng::Color c = crosshair->color;
    const eng::Color untinted{1, 1, 1, 1};
    EXPECT_TRUE(c == accessibility::crosshair_colour(false, true) || c == accessibility::crosshair_colour(true, true) ||
                c == untinted)
        << c.r << " " << c.g << " " << c.b;
    EXPECT_FALSE(c == accessibility::crosshair_colour(false, false) || c == accessibility::crosshair_colour(true, false));
}

// As a toggle, the assault mission's fire button fires on after the finger leaves it and stops at the next tap.
TEST(AccessibleHud, TheToggledFireButtonKeepsFiringUntilTappedAgain) {
    for (bool toggle : {false, true}) {
        SCOPED_TRACE(toggle ? "toggle" : "hold");
        Options o;
        o.fire_toggle = toggle;
        Mission m(o, 12);
        AssaultAdvance* mover = m.w.find_with_tag(eng::Name("Player"))->get_component<AssaultAdvance>();
        ASSERT_NE(mover, nullptr);
        ASSERT_TRUE(m.r.step_until([&] { return !mover->start_moving; }, 60 * 30));
        assault_loadout* loadout = m.w.find_object_of_type<assault_loadout>();
        ASSERT_NE(loadout, nullptr);
        eng::GameObject* fire = m.w.find("HUD")->transform().find("Controls/FireButton");
        ASSERT_NE(fire, nullptr);
        EXPECT_EQ(fire->get_component<hold_to_fire_button>()->toggles(), toggle);
        const eng::Vec2 at = fire->get_component<eng::RectTransform>()->screen_rect().center();
        eng::Input& in = eng::input(m.w);
        auto tap = [&] {
            in.press_finger(7, at);
            m.r.step(3);
            in.release_finger(7);
            m.r.step(20);
        };
        tap();
        Gun_Controller* rifle = loadout->weapon_out();
        ASSERT_NE(rifle, nullptr);
        EXPECT_EQ(rifle->trigger_held, toggle) << "after the finger has left the button";
        if (toggle) {
            tap();
            EXPECT_FALSE(rifle->trigger_held);
        }
    }
}

// A callout played with subtitles on writes its line on the HUD in the chosen language, with the
// sound off too, and the line goes after its time; with subtitles off nothing is written.
TEST(AccessibleHud, ACalloutShowsItsSubtitleForAFewSeconds) {
    struct Case {
        const char* what;
        bool subtitles;
        int language;
        const char* line;  // "" for none
    };
    const Case cases[] = {
        {"English", true, 1, "Head shot!"},
        {"Spanish", true, 6, "¡Tiro a la cabeza!"},
        {"off", false, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Options o;
        o.subtitles = c.subtitles;
        eng::Runner r;
        keys::set(r.store(), keys::language_selected, c.language);
        keys::set(r.store(), keys::sound_value, 0.0f);
        accessibility::write(r.store(), o);
        ASSERT_TRUE(test::load_mission(r));
        test::start_mission(r);
        interactive_sound_player* radio = r.world().find_object_of_type<interactive_sound_player>();
        ASSERT_NE(radio, nullptr);
        radio->play_cue(*voice::find_cue("play_head_shot"));
        r.step();
        const radio_subtitles* subtitles = r.world().find_object_of_type<radio_subtitles>();
        EXPECT_EQ(subtitles != nullptr, c.subtitles);
        if (!subtitles) continue;
        EXPECT_EQ(subtitles->shown(), c.line);
        r.step(static_cast<int>(radio_subtitles::seconds_shown * 60.0) + 10);
        EXPECT_EQ(subtitles->shown(), "");
    }
}

// Every cue but the noises (shots, blasts, hits, clicks, pick-ups, the random chatter) and the
// silent ones has its line in all nine languages.
TEST(AccessibleHud, EverySpokenCalloutHasALineInEveryLanguage) {
    const std::string_view noises[] = {"keyboard_sound_play", "play_random_military_sound", "barrel_shot_sound",
                                       "building_blast_sound", "wood_hit_sound", "play_fire_sound",
                                       "play_heli_fire_sound", "player_hit", "play_blast_shot",
                                       "play_enemy_hit_sound", "play_PickUpItem_Sound"};
    for (const voice::Cue& cue : voice::cue_table) {
        const bool noise = std::find(std::begin(noises), std::end(noises), cue.name) != std::end(noises);
        const bool spoken = !noise && cue.channel != voice::Channel::silent;
        EXPECT_EQ(voice::has_subtitle(cue.name), spoken) << cue.name;
        if (!spoken) continue;
        for (int language = 1; language <= 9; ++language)
            EXPECT_FALSE(voice::subtitle_line(cue.name, language).value_or(voice::Subtitle{}).text.empty()) << cue.name << " " << language;
    }
}

}  // namespace
