// Scenery in motion: objects spinning about one axis, and the sky turning
// slowly (its "_Rotation" value, which the renderer turns the sky by).
#pragma once
#include <string>

#include "engine/asset.h"
#include "engine/component.h"

namespace eng {
template <class T>
class Describe;
}

namespace ambient {

// The "_Rotation" of a sky material, in degrees: the scene's sky rotation while that
// material is the scene's sky; 0 for any other material. Setting it for a material
// that is not the sky changes nothing on screen.
float sky_rotation(const eng::AssetId& sky);
void set_sky_rotation(const eng::AssetId& sky, float degrees);

class rotate : public eng::Component {
public:
    static void describe(eng::Describe<rotate>& d);
    void update() override;
    std::string rotate_along = "y";
    float speed = 10.0f;

private:
    bool warned_ = false;
};

}  // namespace ambient

class sky_box_rotate : public eng::Component {
public:
    static void describe(eng::Describe<sky_box_rotate>& d);
    void update() override;
    float speed_multiplier = 1.0f;
};

class sky_box_rotation : public eng::Component {
public:
    static constexpr float max_speed = 3.5f;
    static void describe(eng::Describe<sky_box_rotation>& d);
    void start() override;
    void update() override;
    eng::AssetId skybox;
    float speed = 0.0f;
};
