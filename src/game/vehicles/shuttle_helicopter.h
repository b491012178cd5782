// The shuttle helicopter (tagged "heli_move"): flies back and forth between two
// points once started, dropping one blast half-way on every leg, with its rotor
// sound on its audio source.
#pragma once
#include "engine/asset.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

class shuttle_helicopter : public eng::Component {
public:
    static void describe(eng::Describe<shuttle_helicopter>& d);
    void start() override;
    void update() override;

    void hili_start();
    void enable_heli();
    void disable_heli();

    static constexpr float min_speed = 10.0f;
    static constexpr float max_speed = 15.0f;
    static constexpr float leg_end_distance = 1.0f;

    eng::ObjectRef start_point;
    eng::ObjectRef end_point;
    eng::PrefabRef blast_prefab;
    float speed = 5.0f;
    bool is_start = false;
    eng::ObjectRef target;
    float mid_distance = 0.0f;
    bool once = false;
    int counter = 0;

private:
    void end_leg();
    bool warned_points_ = false;
};
