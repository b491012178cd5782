// The look of the active scene: sky, ambient light and fog. Loaded with the
// scene, changed by game code (the mission's sky choice), read by the renderer.
#pragma once
#include "engine/asset.h"
#include "engine/math.h"

namespace eng {

struct RenderSettings {
    AssetId sky;                       // "material:..." sky entry; empty: clear colour
    float sky_rotation = 0.0f;         // degrees the sky is turned about the vertical axis, to the right
    Color ambient{0.5f, 0.5f, 0.5f, 1.0f};
    bool fog = false;
    Color fog_color{0.5f, 0.5f, 0.5f, 1.0f};
    float fog_density = 0.01f;
};

}  // namespace eng
