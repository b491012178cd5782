// Components that describe what the renderer draws: primitive meshes with a
// material or colour, and lights. Plain data; the renderer reads them.
#pragma once
#include <string>

#include "engine/asset.h"
#include "engine/component.h"
#include "engine/math.h"

namespace eng {

template <class T>
class Describe;

class MeshRenderer : public Component {
public:
    static void describe(Describe<MeshRenderer>& d);
    std::string mesh = "box";  // box, sphere, capsule, cylinder, plane, quad, cone, prism, blob, stem, tuft
    AssetId material;          // "material:..."; empty: the colour alone
    Color color{0.8f, 0.8f, 0.8f, 1.0f};
    bool cast_shadows = true;
};

class Light : public Component {
public:
    enum class Kind { directional = 0, point = 1, spot = 2 };
    static void describe(Describe<Light>& d);
    Kind kind = Kind::directional;
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
};

}  // namespace eng
