// Small helpers of the soldier kit: random spawn points in a circle or a
// rectangle, spaced-out type names, percentages and the key pressed this frame.
#pragma once
#include <string>
#include <string_view>

#include "engine/input/keys.h"
#include "engine/math.h"

namespace Korvane {

enum class BulletType { Default = 0, Fractional = 1 };

struct Extension {
    // center + (x, 0, z) with (x, z) a random point of the unit disc scaled by radius.
    static eng::Vec3 RandomPositionInCircle(eng::Vec3 center, float radius);
    // x within center.x +- weight/2, z within center.z +- lenght/2, y kept.
    static eng::Vec3 RandomPositionInRectangle(eng::Vec3 center, float lenght, float weight);
    // "AISpawnManager" -> "A I Spawn Manager".
    static std::string AddSpaces(std::string_view text);
    // value as a percentage of maxValue; 0 (with a warning) when maxValue is 0.
    static float GetPersent(float value, float maxValue);
    // The first key, in key order, that went down this frame; Key::none otherwise.
    static eng::Key GetPressedKey();
};

}  // namespace Korvane
