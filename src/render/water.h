// Water's look: the fragment shader of surfaces whose material is water ("water": true). They are drawn with
// the lit instanced vertex shader; here the surface ripples with time (a few travelling waves bend its normal),
// takes the sky's colour at grazing angles (fresnel) and shows the sun's glint.
#pragma once

namespace render {

const char* water_fragment_shader();

}  // namespace render
