#include "engine/engine_systems.h"

#include <memory>

#include "engine/anim/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/ads.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "engine/platform/web.h"
#include "engine/terrain/heightfield.h"
#include "engine/ui/event_router.h"
#include "engine/ui/notice.h"
#include "engine/world.h"

namespace eng {

void add_engine_systems(World& w) {
    w.add_system(std::make_unique<Platform>());
    // Read from the data folder of the world's store, which is only set after the world is made:
    // the settings load, and Ads and Web take their options from them, on first use.
    w.add_system(std::make_unique<Settings>());
    w.add_system(std::make_unique<Input>(&w));
    w.add_system(std::make_unique<EventRouter>(w));
    w.add_system(std::make_unique<Notices>(w));
    w.add_system(std::make_unique<Ads>(nullptr));
    w.add_system(std::make_unique<Web>());
    w.add_system(std::make_unique<PhysicsWorld>(w));
    w.add_system(std::make_unique<AnimationSystem>(w));
    w.add_system(std::make_unique<NavSystem>(w));
    w.add_system(std::make_unique<TerrainLibrary>(w));
    w.add_system(std::make_unique<AudioSystem>(std::make_unique<RecordingBackend>(w.asset_dir() / "audio")));
}

}  // namespace eng
