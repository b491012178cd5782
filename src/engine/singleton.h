// Singleton<T>: one component of type T per run, found or made on demand.
// Lookup when the slot is empty or its object is gone: exactly one active T in
// the scene is kept (its object renamed after the type); several are an error:
// all their objects are destroyed and a fresh one is made, as when there is
// none: a new object named after the type, kept across scene changes.
#pragma once
#include <string>
#include <vector>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/statics.h"
#include "engine/world.h"

namespace eng {

template <class T>
class Singleton : public Component {
public:
    static void describe(Describe<Singleton>&) {}

    // The property mInstance, read.
    static T* mInstance() {
        register_reset();
        if (T* t = slot().get()) return t;
        World& w = world();
        std::vector<T*> found;
        w.find_objects_of_type<T>(found);
        const std::string& type_name = type_info_of<T>().name;
        if (found.size() == 1) {
            found[0]->game_object().set_name(type_name);
            slot() = Ref<T>(found[0]);
            return found[0];
        }
        if (found.size() > 1) {
            log_error("You have more than one " + type_name + " in the scene. You only need 1, it's a singleton!");
            for (T* t : found) w.destroy(t->game_object());
        }
        GameObject& o = w.create_object(type_name);
        T& t = o.add_component<T>();
        w.dont_destroy_on_load(o);
        slot() = Ref<T>(&t);
        return &t;
    }

    // The property mInstance, written: a T is stored, anything else empties the slot.
    static void set_mInstance(Component* value) {
        register_reset();
        T* t = component_cast<T>(value);
        slot() = t ? Ref<T>(t) : Ref<T>();
    }

private:
    static Ref<T>& slot() {
        static Ref<T> s;
        return s;
    }
    static void register_reset() {
        static bool registered = (register_statics([] { slot().reset(); }), true);
        (void)registered;
    }
};

}  // namespace eng
