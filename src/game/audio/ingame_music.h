// The mission music: the source's own track from the first frame, switched
// once to the alarm track (clip2) on the first "change_music" of the mission.
#pragma once
#include "engine/asset.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}  // namespace eng

class GameManager;

class ingame_music : public eng::Component {
public:
    static void describe(eng::Describe<ingame_music>& d);
    void awake() override;
    void start() override;
    void change_music();

    eng::AssetId clip1;
    eng::AssetId clip2;
    bool flag_alarm = false;
    eng::Ref<GameManager> game_manager_script;
    // The alarm track has started in the current mission.
    static bool is_alarm;
};
