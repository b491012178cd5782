// The environment descriptor on the root of every mission environment (tag
// "env"): where the player and the fly-in rig start, the spawners and enemy
// positions, look limits and the fog and static switches. It places the
// player when the environment appears and once more on its first frame.
#pragma once
#include <string>
#include <vector>

#include "engine/asset.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

enum class LevelType { Tanks = 0, EnemyBoss = 1, Simple = 2 };

class array_start_pos : public eng::Component {
public:
    static void describe(eng::Describe<array_start_pos>& d);
    void awake() override;
    void start() override;

    eng::ObjectRef player_start_pos;
    bool isFlyLevel = true;
    eng::ObjectRef player_fly_start_pos;
    bool is_cutscene = true;
    eng::ObjectRef cameraPath;
    eng::ObjectRef gizmoToFollow;
    std::vector<eng::ObjectRef> enemy_spawners;
    std::vector<eng::ObjectRef> array_enemy_pos;
    eng::Vec3 rot_x_limits{-360.0f, 360.0f, 0.0f};  // yaw max, yaw min, starting yaw
    bool should_not_fog = false;
    bool is_static = false;

    // Present for the editor; no logic reads them.
    std::string level_text;
    eng::Vec3 rot_y_limits{-360.0f, 360.0f, 0.0f};
    eng::Vec2 speed_of_bird{3.5f, 5.0f};
    float speed_of_chasing = 4.0f;
    std::vector<std::string> objectiveTexts;
    LevelType Level_Type = LevelType::Tanks;
    int NumOfTanks = 0;
    eng::AssetId level_sprite;
    std::vector<int> level_elements;
    float total_time = 0.0f;

private:
    void place_player();
    void place_fly_rig();
};
