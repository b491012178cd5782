// A button that cycles its own camera's field of view through 80, 100 and 125.
#pragma once
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
class Camera;
}  // namespace eng

class Camera_Zoom : public eng::Component {
public:
    static void describe(eng::Describe<Camera_Zoom>& d);
    void start() override;

    void zoom();

    int zoom_int = 0;
    eng::Ref<eng::Camera> camera;
};
