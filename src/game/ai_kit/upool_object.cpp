/*
 * Switches an object on and off as it leaves and enters the pool. Push() passes the object to the
 * manager, which calls back OnPush(), or FailedPush() when there is no room.
 */
#include "game/ai_kit/upool_object.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/ai_kit/upool_manager.h"

namespace Korvane {

void UPoolObject::describe(eng::Describe<UPoolObject>& d) { d.method<&UPoolObject::Push>("Push"); }

void UPoolObject::awake() { myTransform = &transform(); }

void UPoolObject::FailedPush() {
    eng::log_info("FailedPush");
    eng::destroy(game_object());
}

// Renaming a live object changes the group it returns to.
std::string UPoolObject::Group() const { return game_object().name(); }

void UPoolObject::SetTransform(eng::Vec3 position, eng::Quat rotation) {
    transform().set_position_and_rotation(position, rotation);
}

void UPoolObject::Create() { game_object().set_active(true); }

void UPoolObject::OnPush() { game_object().set_active(false); }

void UPoolObject::Push() {
    // Without a manager nothing could reuse the object, so it is destroyed.
    if (UPoolManager* pool = UPoolManager::Instance()) pool->Push(Group(), this);
    else eng::destroy(game_object());
}

}  // namespace Korvane

MM_COMPONENT_NAMED(Korvane::UPoolObject, "UPoolObject")
