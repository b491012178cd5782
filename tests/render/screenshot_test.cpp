// The window draws what the scene holds: run the real binary under a virtual
// X server, take a screenshot, and read its pixels.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/platform/store.h"
#include "game/state/accessibility.h"
#include "render/png.h"

namespace {

// A private Xvfb for this test program; stopped when the tests end.
class VirtualDisplay {
public:
    VirtualDisplay() {
        for (int display = 90 + (::getpid() % 50); display < 200; ++display) {
            std::string lock = "/tmp/.X" + std::to_string(display) + "-lock";
            if (std::filesystem::exists(lock)) continue;
            pid_ = ::fork();
            if (pid_ == 0) {
                std::string name = ":" + std::to_string(display);
                ::execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
                         static_cast<char*>(nullptr));
                ::_exit(127);
            }
            for (int i = 0; i < 100 && !std::filesystem::exists(lock); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (std::filesystem::exists(lock)) {
                name_ = ":" + std::to_string(display);
                return;
            }
            stop();
        }
    }
    ~VirtualDisplay() { stop(); }
    const std::string& name() const { return name_; }

private:
    void stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }
    pid_t pid_ = -1;
    std::string name_;
};

struct Pixel {
    int r, g, b;
};

struct Screenshot : ::testing::Test {
    static inline VirtualDisplay* display = nullptr;
    static void SetUpTestSuite() { display = new VirtualDisplay(); }
    static void TearDownTestSuite() {
        delete display;
        display = nullptr;
    }

    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("marksman-shot-" + std::to_string(::getpid()));
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;

    void SetUp() override {
        if (display->name().empty()) GTEST_SKIP() << "no Xvfb available";
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    bool shoot(const std::string& assets, const std::string& args) {
        std::string png = (dir / "shot.png").string();
        std::string cmd = "ASAN_OPTIONS=detect_leaks=0 DISPLAY=" + display->name() + " MARKSMAN_ASSETS=" + assets + " " + MM_MARKSMAN_EXE + " " +
                          args + " --data-dir " + dir.string() + " --screenshot " + png + " > " + (dir / "log").string() +
                          " 2>&1";
        if (std::system(cmd.c_str()) != 0) return false;
        return render::read_png(png, rgba, width, height);
    }
    Pixel at(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

}  // namespace

TEST_F(Screenshot, GalleryShowsSkyGroundAndAnUnlitRedSphere) {
    ASSERT_TRUE(shoot(std::string(MM_TEST_DIR) + "/fixtures", "--scene gallery --frames 3"));
    ASSERT_EQ(width, 1280);
    ASSERT_EQ(height, 800);
    Pixel sky = at(20, 20), ground = at(640, 700), sphere = at(640, 233);
    EXPECT_GT(sky.b, sky.g - 10) << "sky at the top";
    EXPECT_GT(ground.g, ground.b) << "green ground below";
    EXPECT_GT(sphere.r, 150);
    EXPECT_LT(sphere.g, 60);
}

TEST_F(Screenshot, ALaterCameraClearingToTheSkyHidesWhatEarlierOnesDrew) {
    // A kill camera drawn over the player's view must not show the player's picture through it.
    struct Case {
        const char* scene;
        bool ball_seen;
    };
    for (const Case& c : {Case{"camera_stack_sky", false}, Case{"camera_stack_overlay", true}}) {
        SCOPED_TRACE(c.scene);
        ASSERT_TRUE(shoot(std::string(MM_TEST_DIR) + "/fixtures", std::string("--scene ") + c.scene + " --frames 2"));
        const Pixel centre = at(640, 400);
        EXPECT_EQ(centre.r > 150 && centre.g < 80, c.ball_seen) << int(centre.r) << "," << int(centre.g) << "," << int(centre.b);
    }
}

TEST_F(Screenshot, TheSkyTurnsByTheScenesSkyRotation) {
    const std::string fixtures = std::string(MM_TEST_DIR) + "/fixtures";
    ASSERT_TRUE(shoot(fixtures, "--scene sky_turned_0 --frames 2"));
    const std::vector<std::uint8_t> straight = rgba;
    ASSERT_TRUE(shoot(fixtures, "--scene sky_turned_90 --frames 2"));
    ASSERT_EQ(rgba.size(), straight.size());
    int changed = 0, sampled = 0;
    for (int y = 0; y < height; y += 8)
        for (int x = 0; x < width; x += 8, ++sampled) {
            const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
            changed += std::abs(int(rgba[i]) - int(straight[i])) + std::abs(int(rgba[i + 2]) - int(straight[i + 2])) > 12;
        }
    EXPECT_GT(changed, sampled / 10) << "the cloud banks moved with the sky";
}

TEST_F(Screenshot, MissionOneRendersItsEnvironment) {
    ASSERT_TRUE(shoot(MM_SOURCE_ASSETS, "--mission 1 --frames 3"));
    Pixel sky = at(640, 50), ground = at(640, 700);
    EXPECT_GT(sky.b, 180) << "the day sky is light blue";
    EXPECT_GT(ground.g, ground.b) << "the ground fills the lower half";
}

TEST_F(Screenshot, TheDressingReadsAsAHouseUnderItsRoofBetweenTrees) {
    // The place gallery's camera stands at (0, 6, -18) looking 10 degrees down (60 degrees of view); the
    // pixels below are where the house's front wall above its door, its front roof slope and the two trees'
    // crowns fall on a 1280x800 window.
    ASSERT_TRUE(shoot(MM_SOURCE_ASSETS, "--scene place_gallery --frames 3"));
    const Pixel wall = at(640, 407), wall_aside = at(595, 402), roof = at(640, 320), roof_aside = at(576, 325);
    const Pixel pine = at(362, 331), broadleaf = at(919, 317), sky = at(640, 60);
    for (Pixel w : {wall, wall_aside}) EXPECT_GT(std::min({w.r, w.g, w.b}), 150) << "a light wall below the roof";
    for (Pixel r : {roof, roof_aside}) {
        EXPECT_GT(r.r, r.g + 50) << "a red roof above the wall";
        EXPECT_GT(r.r, r.b + 50);
    }
    for (Pixel t : {pine, broadleaf}) {
        EXPECT_GT(t.g, t.r + 10) << "green crowns on either side";
        EXPECT_GT(t.g, t.b + 10);
        EXPECT_LT(t.g, 200) << "lit leaves, not the sky behind";
    }
    EXPECT_GT(sky.b, sky.r) << "the trees stand under a sky, not in a fog";
}

TEST_F(Screenshot, InterfaceFillsAndTextsAreDrawn) {
    ASSERT_TRUE(shoot(std::string(MM_TEST_DIR) + "/fixtures", "--scene ui_gallery --frames 2"));
    auto green = [](Pixel p) { return p.g > 200 && p.r < 60; };
    auto yellow = [](Pixel p) { return p.r > 200 && p.g > 180 && p.b < 60; };
    // A quarter radial fill from the top, clockwise: only the top-right quadrant.
    EXPECT_TRUE(green(at(1130, 550)));
    EXPECT_FALSE(green(at(1030, 550)));
    EXPECT_FALSE(green(at(1130, 650)));
    // Half a horizontal bar from the left.
    EXPECT_TRUE(yellow(at(400, 100)));
    EXPECT_FALSE(yellow(at(900, 100)));
    // Russian, Arabic and Chinese labels: each row carries many white glyph pixels, not a few box outlines.
    struct Row {
        const char* script;
        int top, bottom;
    };
    for (Row row : {Row{"Russian", 380, 420}, Row{"Arabic", 460, 500}, Row{"Chinese", 540, 580}}) {
        int bright = 0, columns = 0;
        for (int x = 340; x < 940; ++x) {
            bool any = false;
            for (int y = row.top; y < row.bottom; ++y)
                if (at(x, y).r > 200 && at(x, y).b > 200) ++bright, any = true;
            columns += any;
        }
        EXPECT_GT(bright, 300) << row.script;
        EXPECT_GT(columns, 80) << row.script;
    }
}

TEST_F(Screenshot, ARunThatEndsBeforeItsLastFrameStillLeavesItsPicture) {
    // A tap on frame 5 quits long before frame 1000 (as a bot that has finished does).
    ASSERT_TRUE(shoot(std::string(MM_TEST_DIR) + "/fixtures", "--scene quit_button --frames 1000 --taps 5:640,400"));
    const Pixel centre = at(640, 400);
    EXPECT_GT(centre.r, 150) << "the red button that was on screen";
    EXPECT_LT(centre.g, 80);
}

TEST_F(Screenshot, ATerrainIsDrawnInItsPaletteColoursByHeight) {
    // A ridge on green ground: brown above 3 m, white above 6 m (tests/render/fixtures/terrain/ridge.json).
    ASSERT_TRUE(shoot(std::string(MM_TEST_DIR) + "/fixtures", "--scene terrain --frames 2"));
    int green = 0, brown = 0, white = 0, sampled = 0;
    for (int y = 0; y < height; y += 4)
        for (int x = 0; x < width; x += 4, ++sampled) {
            const Pixel p = at(x, y);
            green += p.g > 150 && p.r < 100 && p.b < 100;
            brown += p.r > 150 && p.g > 80 && p.g < p.r - 40 && p.b < 100;
            white += p.r > 235 && p.g > 235 && p.b > 235;
        }
    EXPECT_GT(green, sampled / 4) << "the low ground";
    EXPECT_GT(brown, sampled / 100) << "the ridge's flanks";
    EXPECT_GT(white, 20) << "its top";
    EXPECT_GT(at(300, 550).g, at(300, 550).b + 80) << "lit low ground under the camera";
}

TEST_F(Screenshot, AScaledScenePassKeepsThePictureAndTheInterfaceSharp) {
    const std::string fixtures = std::string(MM_TEST_DIR) + "/fixtures";
    // The 3D scene at half the resolution, stretched over the window: the same picture, softer.
    ASSERT_TRUE(shoot(fixtures, "--scene gallery --frames 3 --render-scale 1"));
    const std::vector<std::uint8_t> full = rgba;
    ASSERT_TRUE(shoot(fixtures, "--scene gallery --frames 3 --render-scale 0.5"));
    ASSERT_EQ(rgba.size(), full.size());
    long long difference = 0, sampled = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4 * 7, ++sampled)
        difference += std::abs(int(rgba[i]) - int(full[i])) + std::abs(int(rgba[i + 1]) - int(full[i + 1])) +
                      std::abs(int(rgba[i + 2]) - int(full[i + 2]));
    EXPECT_LT(difference / sampled, 6) << "the half-scale scene shows what the full one does";
    EXPECT_GT(at(640, 233).r, 150) << "the red sphere is still there";
    // The interface is drawn at the window's own resolution whatever the scene's scale: its pixels match.
    ASSERT_TRUE(shoot(fixtures, "--scene ui_gallery --frames 2 --render-scale 1"));
    const std::vector<std::uint8_t> sharp = rgba;
    ASSERT_TRUE(shoot(fixtures, "--scene ui_gallery --frames 2 --render-scale 0.5"));
    ASSERT_EQ(rgba.size(), sharp.size());
    long long off = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        off += std::abs(int(rgba[i]) - int(sharp[i])) + std::abs(int(rgba[i + 1]) - int(sharp[i + 1])) +
                   std::abs(int(rgba[i + 2]) - int(sharp[i + 2])) > 24;
    EXPECT_LT(off, static_cast<long long>(rgba.size() / 4 / 200)) << "interface pixels blurred by the scene's scale";
}

namespace {

double luminance(Pixel p) { return 0.3 * p.r + 0.59 * p.g + 0.11 * p.b; }

// The mean difference between horizontally neighbouring pixels, two apart, over a rectangle: near 0 for a
// flat colour, a few levels for a textured surface.
double grain(const Screenshot& s, int left, int top, int right, int bottom) {
    double sum = 0.0;
    int n = 0;
    for (int y = top; y < bottom; y += 2)
        for (int x = left; x + 2 < right; x += 2, ++n) sum += std::abs(luminance(s.at(x, y)) - luminance(s.at(x + 2, y)));
    return n ? sum / n : 0.0;
}

}  // namespace

// Missions on three places (the quarry, the river, the snow base): the ground below the start panel is
// textured, not one flat colour per vertex; the sky above it is light and smooth.
TEST_F(Screenshot, MissionsShowTexturedGroundUnderTheirSky) {
    for (int mission : {1, 7, 19}) {
        SCOPED_TRACE(mission);
        ASSERT_TRUE(shoot(MM_SOURCE_ASSETS, "--mission " + std::to_string(mission) + " --frames 3"));
        EXPECT_GT(grain(*this, 60, 600, 760, 780), 1.2) << "the ground's texture";
        EXPECT_LT(grain(*this, 400, 160, 880, 200), 0.8) << "a smooth sky";
        const Pixel sky = at(640, 180);
        EXPECT_GT(luminance(sky), 120);
        EXPECT_GE(sky.b, sky.r - 10) << "a day or overcast sky, not the ground's colour";
    }
}

// A soldier in red on plain ground, seen from behind and above (tests/render/fixtures/scenes/soldier_shadow.json):
// its pixels at its place in the middle of the picture, and a dark disc on the ground round its feet.
TEST_F(Screenshot, ASoldierStandsOnItsShadow) {
    ASSERT_TRUE(shoot(std::string(MM_TEST_DIR) + "/fixtures", "--scene soldier_shadow --frames 3"));
    int red = 0;
    for (int y = 230; y < 500; y += 2)
        for (int x = 560; x < 720; x += 2) red += at(x, y).r > 150 && at(x, y).g < 60;
    EXPECT_GT(red, 250) << "the soldier's uniform";
    EXPECT_EQ(at(300, 350).r > 150 && at(300, 350).g < 60, false) << "and not beside it";
    const double ground = luminance(at(450, 490));
    for (int x : {595, 685}) EXPECT_LT(luminance(at(x, 492)), 0.85 * ground) << "the shadow at x " << x;
    EXPECT_GT(luminance(at(640, 560)), 0.95 * ground) << "the ground beyond the shadow";
}

// One blue particle facing the camera (tests/render/fixtures/scenes/smoke_puff.json): a round blob with a soft
// rim, not a square card. A square fills its box; a disc about three quarters of it.
TEST_F(Screenshot, AParticleIsARoundPuff) {
    ASSERT_TRUE(shoot(std::string(MM_TEST_DIR) + "/fixtures", "--scene smoke_puff --frames 10"));
    int left = width, right = -1, top = height, bottom = -1, blue = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Pixel p = at(x, y);
            if (p.b <= p.r + 100) continue;
            ++blue;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    ASSERT_GT(blue, 1000) << "the particle is drawn";
    const double fill = static_cast<double>(blue) / ((right - left + 1) * (bottom - top + 1));
    EXPECT_GT(fill, 0.65);
    EXPECT_LT(fill, 0.85) << "its corners are cut away";
    const Pixel middle = at((left + right) / 2, (top + bottom) / 2);
    EXPECT_GT(middle.b, middle.r + 100) << "solid in the middle";
}

// A soldier of each family at 150 m through an 8-degree lens, as through the scope
// (tests/render/fixtures/scenes/two_families.json, the prefabs' uniform colours): the kit soldier on the
// left is drawn in its green, the game's own soldier on the right in its tan, and neither in the other's
// (counted below the heads: a face is tan too).
TEST_F(Screenshot, BothSoldierFamiliesReadApartThroughTheScope) {
    ASSERT_TRUE(shoot(std::string(MM_TEST_DIR) + "/fixtures", "--scene two_families --frames 3"));
    struct Count {
        int green = 0, tan = 0, dark = 0;
    };
    auto count = [&](int left, int right) {
        Count c;
        for (int y = 403; y < 470; ++y)
            for (int x = left; x < right; ++x) {
                const Pixel p = at(x, y);
                c.green += p.g > p.r + 3 && p.g > p.b + 15;
                c.tan += p.r > p.g + 8 && p.g > p.b + 15;
                c.dark += p.r + p.g + p.b < 120;  // the rifle, boots and vest
            }
        return c;
    };
    const Count kit = count(480, 570), own = count(710, 800), between = count(580, 700);
    EXPECT_GT(kit.green, 400) << "the kit soldier's uniform";
    EXPECT_LT(kit.tan, 20);
    EXPECT_GT(own.tan, 400) << "the game's own soldier's uniform";
    EXPECT_LT(own.green, 20);
    EXPECT_GT(kit.dark, 30) << "boots, vest and rifle darker than the uniform";
    EXPECT_GT(own.dark, 30);
    EXPECT_EQ(between.green + between.tan, 0) << "nothing drawn between them";
}

// Mission 1 with the left-handed HUD and subtitles stored: once started, the red FIRE button sits
// in the bottom-left corner (its right-hand place holds no red), and the radio's "Let's go!" is
// written in white on its dark band low in the middle of the screen.
TEST_F(Screenshot, TheLeftHandedHudHasFireOnTheLeftAndTheRadioIsSubtitled) {
    {
        std::unique_ptr<eng::Store> store = eng::Store::open(dir / "store.db");
        accessibility::Options o;
        o.left_handed = true;
        o.subtitles = true;
        accessibility::write(*store, o);
        store->flush();
    }
    ASSERT_TRUE(shoot(MM_SOURCE_ASSETS, "--mission 1 --frames 260 --taps 150:640,330"));
    auto red = [](Pixel p) { return p.r > 150 && p.g < 110 && p.b < 110; };
    EXPECT_TRUE(red(at(60, 740))) << "FIRE on the left";
    EXPECT_FALSE(red(at(1220, 740))) << "no FIRE on the right";
    int white = 0, dark = 0;
    for (int y = 560; y < 605; ++y)
        for (int x = 300; x < 980; ++x) {
            const Pixel p = at(x, y);
            if (p.r > 220 && p.g > 220 && p.b > 220) ++white;
            if (p.r + p.g + p.b < 200) ++dark;
        }
    EXPECT_GT(white, 150) << "the line's letters";
    EXPECT_GT(dark, 5000) << "the band under them";
}

// The game's own barrel blast (assets/prefabs/props/barrel_blast.json) a few frames after it went off, 24 m in
// front of the camera (tests/render/fixtures/scenes/blast.json): a bright patch of flash and fire where it
// happens, in the middle of the picture, and the plain ground and sky at the sides.
TEST_F(Screenshot, AnExplosionShowsBrightFireWhereItHappens) {
    // The fixture's scenes, terrains and layers, with the game's prefabs.
    const std::filesystem::path assets = dir / "assets";
    std::filesystem::create_directories(assets);
    const std::filesystem::path fixtures = std::filesystem::path(MM_TEST_DIR) / "fixtures";
    for (const char* part : {"config", "fonts", "scenes", "terrain"})
        std::filesystem::create_directory_symlink(fixtures / part, assets / part);
    std::filesystem::create_directory_symlink(std::filesystem::path(MM_SOURCE_ASSETS) / "prefabs", assets / "prefabs");
    ASSERT_TRUE(shoot(assets.string(), "--scene blast --frames 4"));
    auto fiery = [](Pixel p) { return p.r > 200 && p.r - p.b > 70; };  // not the pale ground
    int inside = 0, outside = 0;
    for (int y = 0; y < height; y += 2)
        for (int x = 0; x < width; x += 2) {
            const bool near_blast = std::abs(x - width / 2) < 260 && std::abs(y - height / 2) < 260;
            (near_blast ? inside : outside) += fiery(at(x, y)) ? 1 : 0;
        }
    EXPECT_GT(inside, 2000) << "the flash and the fire";
    EXPECT_LT(outside, inside / 20) << "and only where the blast is";
}
