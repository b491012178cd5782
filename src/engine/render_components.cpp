/*
 * Lists the fields of the two render components under the text names that Describe knows them by,
 * each paired with its member pointer, and gives both types names without their namespace.
 */
#include "engine/render_components.h"

#include "engine/describe.h"

namespace eng {

void MeshRenderer::describe(Describe<MeshRenderer>& d) {
    d.field("mesh", &MeshRenderer::mesh);
    d.field("material", &MeshRenderer::material);
    d.field("color", &MeshRenderer::color);
    d.field("cast_shadows", &MeshRenderer::cast_shadows);
}

void Light::describe(Describe<Light>& d) {
    d.field("kind", &Light::kind);
    d.field("color", &Light::color);
    d.field("intensity", &Light::intensity);
    d.field("range", &Light::range);
}

}  // namespace eng

MM_COMPONENT_NAMED(eng::MeshRenderer, "MeshRenderer")
MM_COMPONENT_NAMED(eng::Light, "Light")
