// Hides the player's body meshes and the gun in hand during scripted rides and
// shows them again on "show_mesh" / "ShowGun". The gun is found by its tag
// "gun_in_hand" on the first frame it exists.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

class HideMesh : public eng::Component {
public:
    static void describe(eng::Describe<HideMesh>& d);
    void start() override;
    void update() override;

    void ShowGun();
    void show_mesh();
    void hide_meshs();

    std::vector<eng::ObjectRef> mesh;  // the body meshes
    eng::ObjectRef gun;
    bool can_run = true;  // still looking for the gun

private:
    void set_meshes_active(bool on);
    void set_gun_active(bool on);
};
