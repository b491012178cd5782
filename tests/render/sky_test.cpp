// The sky turns by the scene's sky rotation: the direction a pixel looks in is
// taken in the turned sky's frame, so turning the sky right by some degrees shows
// ahead what a camera turned right by as much saw before.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math.h"
#include "render/renderer.h"

namespace {

eng::Vec3 centre_direction(const eng::Mat4& view, float rotation) {
    const eng::Mat4 projection = glm::perspectiveLH_NO(glm::radians(60.0f), 1.6f, 0.1f, 1000.0f);
    const eng::Vec4 far = render::sky_clip_to_direction(view, projection, rotation) * eng::Vec4(0, 0, 1, 1);
    return glm::normalize(eng::Vec3(far) / far.w);
}

eng::Mat4 camera(eng::Vec3 position, float yaw) {
    return glm::inverse(eng::trs(position, eng::euler({0, yaw, 0}), eng::Vec3(1)));
}

void expect_near(eng::Vec3 got, eng::Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST(Sky, TurningTheSkyTurnsWhatEveryCameraSeesOfIt) {
    expect_near(centre_direction(camera({0, 0, 0}, 0), 0), {0, 0, 1});
    // Ahead on a sky turned right by 90 degrees: what lay 90 degrees to the left.
    expect_near(centre_direction(camera({0, 0, 0}, 0), 90), centre_direction(camera({0, 0, 0}, -90), 0));
    // A camera turned right with the sky sees the sky's front again, wherever it stands.
    expect_near(centre_direction(camera({40, 3, -12}, 35), 35), {0, 0, 1});
    EXPECT_GT(glm::length(centre_direction(camera({0, 0, 0}, 0), 30) - eng::Vec3(0, 0, 1)), 0.3f);
}

}  // namespace
