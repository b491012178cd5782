// Frustum culling maths: which boxes and spheres a camera's view keeps, and the world box of a moved box.
#include "engine/frustum.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

namespace eng {
namespace {

// A camera at (0, 2, 0) looking along +z, 60 degrees high, 1.6 wide, from 0.5 to 100 (the renderer's conventions).
Frustum camera_frustum() {
    const Mat4 view = glm::inverse(trs(Vec3(0, 2, 0), Quat(1, 0, 0, 0), Vec3(1.0f)));
    const Mat4 projection = glm::perspectiveLH_NO(glm::radians(60.0f), 1.6f, 0.5f, 100.0f);
    return frustum_of(projection * view);
}

TEST(Frustum, KeepsWhatTheViewReachesAndDropsWhatLiesWhollyOutside) {
    struct Case {
        std::string what;
        Bounds box;
        bool kept;
    };
    // At distance 10 the view reaches 5.77 up and down and 9.24 to each side of its axis; at 11, 6.35 and 10.16.
    const std::vector<Case> cases = {
        {"ahead", {{0, 2, 10}, {1, 1, 1}}, true},
        {"behind", {{0, 2, -10}, {1, 1, 1}}, false},
        {"behind, but reaching past the near plane", {{0, 2, 0}, {1, 1, 1}}, true},
        {"around the camera", {{0, 0, 0}, {50, 50, 50}}, true},
        {"beyond the far plane", {{0, 2, 102}, {1, 1, 1}}, false},
        {"straddling the far plane", {{0, 2, 100.5f}, {1, 1, 1}}, true},
        {"wholly left", {{-12, 2, 10}, {1, 1, 1}}, false},
        {"straddling the left edge", {{-9.8f, 2, 10}, {1, 1, 1}}, true},
        {"wholly right", {{12, 2, 10}, {1, 1, 1}}, false},
        {"wholly above", {{0, 9.5f, 10}, {1, 1, 1}}, false},
        {"straddling the bottom edge", {{0, -4.2f, 10}, {1, 1, 1}}, true},
        {"a long wall across the view, its centre off to the side", {{40, 2, 10}, {40, 1, 0.5f}}, true},
        {"a flat ground under the camera", {{0, 0, 0}, {500, 0, 500}}, true},
        {"a point just inside", {{9.0f, 2, 10}, {0, 0, 0}}, true},
        {"a point just outside", {{9.5f, 2, 10}, {0, 0, 0}}, false},
    };
    const Frustum f = camera_frustum();
    for (const Case& c : cases) EXPECT_EQ(intersects(f, c.box), c.kept) << c.what;
}

TEST(Frustum, SpheresAreKeptWhenTheyReachIntoTheView) {
    const Frustum f = camera_frustum();
    EXPECT_TRUE(intersects_sphere(f, {0, 2, 10}, 0.5f));
    EXPECT_FALSE(intersects_sphere(f, {0, 2, -3}, 2.0f));
    EXPECT_TRUE(intersects_sphere(f, {0, 2, -3}, 4.0f));  // reaches past the near plane at 0.5
    EXPECT_FALSE(intersects_sphere(f, {-12, 2, 10}, 1.0f));
    EXPECT_TRUE(intersects_sphere(f, {-12, 2, 10}, 4.0f));
}

TEST(Frustum, MovedBoxesStayAroundTheirCorners) {
    const Bounds unit{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
    const Bounds turned = transform_bounds(unit, trs(Vec3(3, 0, 0), angle_axis(45, vec_up), Vec3(2, 1, 1)));
    EXPECT_NEAR(turned.center.x, 3.0f, 1e-5f);
    // The 2 x 1 box turned by 45 degrees reaches (1 + 0.5) / sqrt(2) from its centre along x and z.
    EXPECT_NEAR(turned.extents.x, 1.5f * 0.70710678f, 1e-4f);
    EXPECT_NEAR(turned.extents.z, 1.5f * 0.70710678f, 1e-4f);
    EXPECT_NEAR(turned.extents.y, 0.5f, 1e-5f);
    // A mirrored scale keeps positive half sizes.
    const Bounds mirrored = transform_bounds(unit, trs(Vec3(0), Quat(1, 0, 0, 0), Vec3(-4, 1, 1)));
    EXPECT_NEAR(mirrored.extents.x, 2.0f, 1e-5f);
}

}  // namespace
}  // namespace eng
