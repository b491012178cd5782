// Keeps a number of objects tagged "Enemy" alive around a point: while too few
// exist, a new one from the template drops in every TimeSpawn seconds, scattered
// around the spawner, 20 units up and at a random size.
#pragma once
#include "engine/asset.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

class Spawner : public eng::Component {
public:
    static void describe(eng::Describe<Spawner>& d);
    void start() override;
    void update() override;

    static constexpr float drop_height = 20.0f;
    static constexpr int min_scale = 5;
    static constexpr int max_scale_exclusive = 20;

    eng::PrefabRef ObjectSpawn;
    eng::ObjectRef parent;
    float ObjectCount = 0.0f;  // how many "Enemy" objects to keep
    float TimeSpawn = 20.0f;
    int Radiun = 0;            // horizontal scatter
    float timeSpawnTemp = 0.0f;

private:
    void spawn_one();
};
