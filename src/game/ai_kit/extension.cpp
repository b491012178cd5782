/*
 * Static helpers that keep nothing between calls; the two position helpers draw from the engine's
 * random numbers and leave the height of the centre as it is.
 */
#include "game/ai_kit/extension.h"

#include <cctype>

#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/random.h"

namespace Korvane {

eng::Vec3 Extension::RandomPositionInCircle(eng::Vec3 center, float radius) {
    const eng::Vec2 p = eng::random_source().inside_unit_circle() * radius;
    return center + eng::Vec3(p.x, 0.0f, p.y);
}

eng::Vec3 Extension::RandomPositionInRectangle(eng::Vec3 center, float lenght, float weight) {
    const float x = eng::random_range(center.x - weight / 2.0f, center.x + weight / 2.0f);
    const float z = eng::random_range(center.z - lenght / 2.0f, center.z + lenght / 2.0f);
    return {x, center.y, z};
}

std::string Extension::AddSpaces(std::string_view text) {
    std::string out;
    // Each character adds at most one space, so twice the length is always enough.
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A capital already preceded by a space gets no second one. The cast matters because
        // isupper is undefined for negative char values.
        if (i > 0 && std::isupper(static_cast<unsigned char>(c)) && text[i - 1] != ' ') out.push_back(' ');
        out.push_back(c);
    }
    return out;
}

float Extension::GetPersent(float value, float maxValue) {
    if (maxValue == 0.0f) {
        eng::log_warning("Extension::GetPersent: maxValue is 0; the percentage reads 0");
        return 0.0f;
    }
    // 50 of 200 gives 25. The result is not clamped, so 300 of 200 gives 150.
    return 100.0f / maxValue * value;
}

eng::Key Extension::GetPressedKey() {
    const eng::Input& in = eng::input();
    for (int k = 1; k < eng::key_count; ++k)
        if (in.key_down(static_cast<eng::Key>(k))) return static_cast<eng::Key>(k);
    return eng::Key::none;
}

}  // namespace Korvane
