#include "game/ai_kit/ai_spawn_manager.h"

#include "engine/describe.h"

namespace Korvane {

void AISpawnManager::describe(eng::Describe<AISpawnManager>& d) {
    d.field("AI", &AISpawnManager::AI);
    d.field("my_cover", &AISpawnManager::my_cover);
}

bool AISpawnManager::has_soldiers_to_produce() const { return false; }

}  // namespace Korvane

MM_COMPONENT_NAMED(Korvane::AISpawnManager, "AISpawnManager")
