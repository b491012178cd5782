// The engine's own systems, made with every World in the order their hooks run
// in the frame (see world.h): services without frame hooks first (Platform,
// Settings), then input for step 1 (Input, then the EventRouter that routes its
// pointers, the Notices shown on top of the interface, Ads and Web handlers),
// physics for step 3, animation and navigation for step 7, and audio for step 9.
#pragma once

namespace eng {

class World;

void add_engine_systems(World& world);

}  // namespace eng
