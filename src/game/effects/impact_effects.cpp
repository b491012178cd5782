/*
 * Sorts a struck object into blood, sparks or dust and instantiates the matching prefab at the
 * point of impact. Tags are looked for on the object and up through its parents, but the material
 * is read only from the struck object itself.
 */
#include "game/effects/impact_effects.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

#include "engine/describe.h"
#include "engine/render_components.h"
#include "engine/world.h"
#include "game/common/tags.h"

namespace {
const eng::Name concrete_tag{"Concrete"};

// The struck part or any object it belongs to carries one of the tags.
bool within_tagged(const eng::GameObject& hit, std::initializer_list<eng::Name> names) {
    for (const eng::GameObject* at = &hit; at; at = at->transform().parent())
        for (eng::Name tag : names)
            if (at->compare_tag(tag)) return true;
    return false;
}

bool soldier(const eng::GameObject& hit) {
    return within_tagged(hit, {tags::enemy_soldier, tags::ai, tags::dead_soldier, tags::head, tags::body});
}

bool hard_material(const eng::GameObject& hit) {
    const eng::MeshRenderer* mesh = hit.get_component<eng::MeshRenderer>();
    if (!mesh) return false;
    const std::string_view path = mesh->material.path;
    // A case-sensitive search anywhere in the path: "props/metal_door" counts as hard,
    // "props/Metal_door" does not.
    for (std::string_view word : {"metal", "stone", "concrete", "steel"})
        if (path.find(word) != std::string_view::npos) return true;
    return false;
}

// Barrels, concrete, vehicles (tagged "Enemy") and whatever is drawn in metal or stone.
bool hard(const eng::GameObject& hit) {
    return within_tagged(hit, {tags::explosion_barrel, concrete_tag, tags::enemy}) || hard_material(hit);
}
}  // namespace

impact_kind impact_kind_of(const eng::GameObject& hit) {
    // Soldiers are tested first, so a soldier's part drawn in metal still gives blood.
    if (soldier(hit)) return impact_kind::blood;
    if (hard(hit)) return impact_kind::sparks;
    return impact_kind::dust;
}

void impact_effects::describe(eng::Describe<impact_effects>& d) {
    d.field("dust", &impact_effects::dust);
    d.field("sparks", &impact_effects::sparks);
    d.field("blood", &impact_effects::blood);
}

eng::GameObject* impact_effects::spawn(const eng::GameObject& hit, eng::Vec3 point, eng::Vec3 towards_shooter) const {
    const impact_kind kind = impact_kind_of(hit);
    const eng::PrefabRef& prefab = kind == impact_kind::blood ? blood : kind == impact_kind::sparks ? sparks : dust;
    if (!prefab) return nullptr;
    // For a level shot, (1, 0, 0) plus up gives (1, 1, 0), so the puff leaves at 45 degrees.
    const eng::Vec3 out = eng::normalized(eng::normalized(towards_shooter) + eng::vec_up);
    // The up vector must not be parallel to the facing direction, so within about 8 degrees of
    // vertical the z axis replaces it.
    const eng::Vec3 up = std::abs(out.y) > 0.99f ? eng::Vec3(0.0f, 0.0f, 1.0f) : eng::vec_up;
    return eng::world().instantiate(prefab, point, eng::look_rotation(out, up));
}

MM_COMPONENT(impact_effects)
