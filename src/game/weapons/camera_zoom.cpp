/*
 * Steps a camera's field of view once per call of zoom, with zoom_int as the position in the
 * cycle.
 */
#include "game/weapons/camera_zoom.h"

#include "engine/camera.h"
#include "engine/describe.h"

void Camera_Zoom::describe(eng::Describe<Camera_Zoom>& d) {
    d.field("zoom_int", &Camera_Zoom::zoom_int);
    d.method<&Camera_Zoom::zoom>("zoom");
}

void Camera_Zoom::start() { camera = get_component<eng::Camera>(); }

void Camera_Zoom::zoom() {
    // v is the step before this call; at 2 the last branch keeps 125 and returns the counter to 0.
    const int v = zoom_int++;
    float fov = 125.0f;
    if (v == -1) fov = 60.0f;
    else if (v == 0) fov = 80.0f;
    else if (v == 1) fov = 100.0f;
    else zoom_int = 0;
    if (eng::Camera* cam = camera.get()) cam->field_of_view = fov;
}

MM_COMPONENT(Camera_Zoom)
