// The kill camera's way home: once the golden bullet has landed the camera,
// now on its own, keeps looking at what it was told and flies to the player,
// and removes itself when it is close, bringing back the HUD the shot put away.
#pragma once
#include <utility>

#include "engine/component.h"
#include "engine/ref.h"
#include "game/weapons/golden/hidden_hud.h"

namespace eng {
template <class T>
class Describe;
}

class goBack_to_player : public eng::Component {
public:
    static void describe(eng::Describe<goBack_to_player>& d);
    void start() override;
    void update() override;
    void on_destroy() override;

    // The HUD the golden shot put away; shown again when the camera is done.
    void keep_hud_hidden(golden::hidden_hud hud) { hud_ = std::move(hud); }
    void start_backing(eng::ObjectRef target_to_look);
    void finish_the_camera();

    static constexpr float arrival_distance = 5.0f;

    bool start_going_back = false;
    float speed = 300.0f;
    eng::ObjectRef target_obj;
    eng::ObjectRef player_trans;

private:
    golden::hidden_hud hud_;
    bool warned_ = false;
};
