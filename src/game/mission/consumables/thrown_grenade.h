// A thrown grenade: it flies under gravity and explodes where it strikes
// something or when its fuse runs out, with a flash, a sound, a camera shake
// and the blast damage of blast.h.
#pragma once
#include "engine/asset.h"
#include "engine/component.h"
#include "engine/math.h"
#include "game/mission/consumables/blast.h"

namespace eng {
template <class T>
class Describe;
}

class thrown_grenade : public eng::Component {
public:
    static void describe(eng::Describe<thrown_grenade>& d);
    void start() override;
    void update() override;

    void explode();

    eng::Vec3 velocity{0.0f};  // set by the thrower
    float gravity = 9.81f;
    float fuse = 2.5f;  // seconds
    mission::BlastDamage blast;
    eng::PrefabRef explosion;  // the flash (optional)
    eng::AssetId blast_clip;   // played from the main camera (optional)

private:
    double explode_at_ = 0.0;
    bool exploded_ = false;
};
