/*
 * Computes world poses, edits the object hierarchy and finds which components answer a message.
 * Parent and child links are ids resolved through the World at each use, so loops over children
 * test for null. World poses are not stored: getters combine local values up the parent chain, and
 * world setters convert into the parent's frame and write local fields. Changes of tag, activity
 * and parent are stored first and then reported to the World, while the message index waits until
 * a lookup finds it stale.
 */
#include "engine/object.h"

#include <algorithm>

#include "engine/describe.h"
#include "engine/world.h"

namespace eng {

// ---------------------------------------------------------------- Transform

GameObject* Transform::parent() const { return parent_ ? owner_->world().resolve(parent_) : nullptr; }

GameObject& Transform::root() const {
    GameObject* o = owner_;
    while (GameObject* p = o->transform_.parent()) o = p;
    return *o;
}

GameObject* Transform::child(int index) const {
    if (index < 0 || index >= child_count()) return nullptr;
    return owner_->world().resolve(children_[index]);
}

// For "a/b", looks among the children for "a" and searches it for "b". Names may repeat: if the
// first "a" has no "b", the loop goes on to the next "a". A trailing slash leaves rest empty, so
// "a/" finds the same object as "a".
GameObject* Transform::find(std::string_view path) const {
    std::string_view first = path.substr(0, path.find('/'));
    std::string_view rest = first.size() < path.size() ? path.substr(first.size() + 1) : std::string_view();
    for (ObjectId id : children_) {
        GameObject* c = owner_->world().resolve(id);
        if (!c || c->name() != first) continue;
        if (rest.empty()) return c;
        if (GameObject* found = c->transform_.find(rest)) return found;
    }
    return nullptr;
}

// Begins with the object itself, so an object counts as its own child; set_parent relies on this
// to refuse parenting an object to itself.
bool Transform::is_child_of(const GameObject& ancestor) const {
    for (const GameObject* o = owner_; o; o = o->transform_.parent())
        if (o == &ancestor) return true;
    return false;
}

int Transform::sibling_index() const {
    GameObject* p = parent();
    if (!p) return 0;
    auto& ch = p->transform_.children_;
    return static_cast<int>(std::find(ch.begin(), ch.end(), owner_->id()) - ch.begin());
}

Quat Transform::rotation() const {
    Quat q = local_rotation_;
    // Ancestors multiply on the left, so the local rotation applies first and the root's last.
    for (GameObject* p = parent(); p; p = p->transform_.parent()) q = p->transform_.local_rotation_ * q;
    return q;
}

Vec3 Transform::lossy_scale() const {
    Vec3 s = local_scale_;
    for (GameObject* p = parent(); p; p = p->transform_.parent()) s *= p->transform_.local_scale_;
    return s;
}

// Recurses through the parent's transform_point, which asks for the parent's own position, up to
// the root. Each level walks the chain again for rotation and scale, so the cost grows with the
// square of the depth.
Vec3 Transform::position() const {
    GameObject* p = parent();
    return p ? p->transform_.transform_point(local_position_) : local_position_;
}

Vec3 Transform::transform_point(Vec3 local) const { return position() + rotation() * (lossy_scale() * local); }

Vec3 Transform::inverse_transform_point(Vec3 world_point) const {
    Vec3 s = lossy_scale();
    Vec3 v = glm::inverse(rotation()) * (world_point - position());
    // A zero scale has no inverse, so that axis gives 0: with no rotation, scale (2, 0, 1) turns
    // an offset of (4, 5, 6) into (2, 0, 6).
    return {s.x != 0 ? v.x / s.x : 0.0f, s.y != 0 ? v.y / s.y : 0.0f, s.z != 0 ? v.z / s.z : 0.0f};
}

Vec3 Transform::transform_direction(Vec3 local) const { return rotation() * local; }
Vec3 Transform::inverse_transform_direction(Vec3 w) const { return glm::inverse(rotation()) * w; }

void Transform::set_position(Vec3 p) {
    GameObject* par = parent();
    local_position_ = par ? par->transform_.inverse_transform_point(p) : p;
}

void Transform::set_rotation(Quat q) {
    GameObject* par = parent();
    local_rotation_ = glm::normalize(par ? glm::inverse(par->transform_.rotation()) * q : q);
}

void Transform::set_position_and_rotation(Vec3 p, Quat q) {
    set_position(p);
    set_rotation(q);
}

Vec3 Transform::euler_angles() const { return eng::euler_angles(rotation()); }
void Transform::set_euler_angles(Vec3 d) { set_rotation(euler(d)); }
Vec3 Transform::local_euler_angles() const { return eng::euler_angles(local_rotation_); }
void Transform::set_local_euler_angles(Vec3 d) { local_rotation_ = euler(d); }

Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, 1); }
Vec3 Transform::right() const { return rotation() * Vec3(1, 0, 0); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }

void Transform::translate(Vec3 delta) { set_position(position() + delta); }
void Transform::rotate(Vec3 d) { local_rotation_ = glm::normalize(local_rotation_ * euler(d)); }

void Transform::look_at(Vec3 target, Vec3 up_dir) {
    Vec3 dir = target - position();
    // Within a millionth of a unit there is no usable direction, so the rotation stays.
    if (glm::dot(dir, dir) < 1e-12f) return;
    set_rotation(look_rotation(dir, up_dir));
}

void Transform::set_parent(GameObject* new_parent, bool keep_world) {
    World& w = owner_->world();
    if (new_parent == parent()) return;
    if (new_parent && new_parent->transform_.is_child_of(*owner_)) return;  // would make a cycle
    // Read before the links change, because these getters follow parent_.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossy_scale();
    if (GameObject* old = parent()) {
        auto& ch = old->transform_.children_;
        ch.erase(std::remove(ch.begin(), ch.end(), owner_->id()), ch.end());
    } else {
        w.unlink_root(*owner_);
    }
    parent_ = new_parent ? new_parent->id() : ObjectId{};
    if (new_parent) {
        new_parent->transform_.children_.push_back(owner_->id());
        owner_->scene_ = new_parent->scene_;
    } else {
        w.link_root(*owner_);
    }
    if (keep_world) {
        // Runs after parent_ is switched, since the setters convert through the new parent.
        set_position(wp);
        set_rotation(wr);
        Vec3 ps = new_parent ? new_parent->transform_.lossy_scale() : Vec3(1.0f);
        // World scale 6 under a parent scale of 2 gives local 3; where the parent's scale is 0,
        // the world value becomes the local one.
        local_scale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
    }
    w.on_set_active(*owner_);
}

void Transform::detach_children() {
    // A copy, because set_parent erases each child from children_ during the loop.
    std::vector<ObjectId> kids = children_;
    for (ObjectId id : kids)
        if (GameObject* c = owner_->world().resolve(id)) c->transform_.set_parent(nullptr, true);
}

// ---------------------------------------------------------------- GameObject

GameObject::~GameObject() = default;

void GameObject::set_tag(Name t) {
    if (t == tag_) return;
    Name old = tag_;
    tag_ = t;
    world_->on_tag_changed(*this, old);
}

void GameObject::set_active(bool on) {
    if (active_self_ == on) return;
    active_self_ = on;
    world_->on_set_active(*this);
}

Component* GameObject::add_component(const TypeInfo& type) { return world_->attach(*this, type); }

Component* GameObject::get_component(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (&c->type() == &type && !c->destroyed_) return c.get();
    return nullptr;
}

void GameObject::send_message(Name method, const Arg& arg) { world_->send_message(*this, method, arg); }

namespace {
std::uint32_t receiver_hash(Name n) { return n.id() * 2654435761u >> 12; }
}  // namespace

void GameObject::index_receivers() {
    receivers_.clear();
    for (std::uint32_t i = 0; i < components_.size(); ++i)
        for (const MethodEntry& m : components_[i]->type_->methods) receivers_.push_back({m.name, i, &m});
    // Grouped by method; within a group in component order, as the components are called.
    std::stable_sort(receivers_.begin(), receivers_.end(),
                     [](const Receiver& a, const Receiver& b) { return a.method.id() < b.method.id(); });
    std::size_t groups = 0;
    for (std::size_t k = 0; k < receivers_.size(); ++k)
        if (k == 0 || receivers_[k].method != receivers_[k - 1].method) ++groups;
    // Twice as many slots as groups leaves empty ones to end a probe, and a power of two lets the
    // mask wrap the index: 5 groups need 10 slots, so 4 doubles to 16.
    std::size_t size = 4;
    while (size < groups * 2) size *= 2;
    receiver_slots_.assign(size, ReceiverSlot{});
    receiver_mask_ = static_cast<std::uint32_t>(size - 1);
    for (std::size_t k = 0; k < receivers_.size(); ++k) {
        if (k > 0 && receivers_[k].method == receivers_[k - 1].method) continue;
        std::size_t last = k + 1;
        while (last < receivers_.size() && receivers_[last].method == receivers_[k].method) ++last;
        std::uint32_t i = receiver_hash(receivers_[k].method) & receiver_mask_;
        while (receiver_slots_[i].first != 0) i = (i + 1) & receiver_mask_;
        // A group at receivers_ 0 to 2 is stored as {1, 3}; the added 1 keeps 0 free to mean
        // empty.
        receiver_slots_[i] = {static_cast<std::uint32_t>(k + 1), static_cast<std::uint32_t>(last)};
    }
    receivers_stale_ = false;
}

std::pair<std::uint32_t, std::uint32_t> GameObject::receivers_of(Name method) {
    // Must come before the hash is masked, as a rebuild can change receiver_mask_.
    if (receivers_stale_) index_receivers();
    for (std::uint32_t i = receiver_hash(method) & receiver_mask_;; i = (i + 1) & receiver_mask_) {
        const ReceiverSlot slot = receiver_slots_[i];
        if (slot.first == 0) return {0, 0};
        if (receivers_[slot.first - 1].method == method) return {slot.first - 1, slot.last};
    }
}

// Scans the components instead of the index, so it needs no rebuild in a const method and passes
// over destroyed components.
bool GameObject::answers(Name method) const {
    for (const auto& c : components_)
        if (!c->destroyed_ && c->type_->find_method(method)) return true;
    return false;
}

}  // namespace eng
