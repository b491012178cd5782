/*
 * Switches a list of meshes and a gun object on and off by message. The meshes go off at start,
 * while update looks for the gun each frame as long as can_run holds, then hides it once.
 */
#include "game/effects/hide_mesh.h"

#include "engine/describe.h"
#include "engine/object.h"
#include "game/common/find_tagged.h"
#include "game/common/messages.h"

void HideMesh::describe(eng::Describe<HideMesh>& d) {
    d.field("mesh", &HideMesh::mesh);
    d.field("gun", &HideMesh::gun);
    d.field("can_run", &HideMesh::can_run);
    d.method<&HideMesh::ShowGun>(msg::ShowGun);
    d.method<&HideMesh::show_mesh>(msg::show_mesh);
    d.method<&HideMesh::hide_meshs>(msg::hide_meshs);
}

void HideMesh::start() { set_meshes_active(false); }

void HideMesh::update() {
    if (!can_run) return;
    eng::GameObject* found = common::tagged("gun_in_hand");
    if (!found) return;
    // Kept so that ShowGun and show_mesh can switch this same object back on.
    gun = found;
    found->set_active(false);
    can_run = false;
}

// Asking for the gun also ends the search, so a gun that turns up later is not hidden again.
void HideMesh::ShowGun() {
    can_run = false;
    set_gun_active(true);
}

void HideMesh::show_mesh() {
    can_run = false;
    set_meshes_active(true);
    set_gun_active(true);
}

// Leaves can_run alone, so a gun not found yet is still hidden when it appears.
void HideMesh::hide_meshs() {
    set_meshes_active(false);
    set_gun_active(false);
}

void HideMesh::set_meshes_active(bool on) {
    for (const eng::ObjectRef& m : mesh)
        if (eng::GameObject* o = m.get()) o->set_active(on);
}

void HideMesh::set_gun_active(bool on) {
    if (eng::GameObject* g = gun.get()) g->set_active(on);
}

MM_COMPONENT(HideMesh)
