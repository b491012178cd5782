// Base of pooled scene objects: leaving the pool activates the object,
// entering it deactivates it, and Push() hands it back to the kit's pool
// under its group (the object's name).
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "game/ai_kit/pool_manager.h"

namespace eng {
template <class T>
class Describe;
}

namespace Korvane {

class UPoolObject : public eng::Component, public IPoolObject<std::string> {
public:
    static void describe(eng::Describe<UPoolObject>& d);
    void awake() override;

    void FailedPush() override;
    std::string Group() const override;
    virtual void SetTransform(eng::Vec3 position, eng::Quat rotation);
    void Create() override;
    void OnPush() override;
    virtual void Push();

    eng::Transform* myTransform = nullptr;  // valid while the object lives (set when created)
};

}  // namespace Korvane
