// The kit's scene-wide singleton base: Instance() finds the one T in the scene
// or makes it ("(singleton) T", kept across scene loads). The slot is a weak
// reference, so a destroyed instance is simply found or made again.
#pragma once
#include <string>
#include <vector>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/statics.h"
#include "engine/world.h"

namespace Korvane::Utility {

template <class T>
class Singleton : public eng::Component {
public:
    static void describe(eng::Describe<Singleton>&) {}

    static T* Instance() {
        register_reset();
        if (applicationIsQuitting()) {
            eng::log_warning("[Singleton] Instance '" + type_name() +
                             "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        if (T* t = slot().get()) return t;
        slot() = eng::Ref<T>(find_or_create());
        return slot().get();
    }

    // Only a real shutdown stops the singleton from coming back; losing its scene object does not.
    static void OnApplicationQuit() { applicationIsQuitting() = true; }

private:
    static T* find_or_create() {
        eng::World& w = eng::world();
        std::vector<T*> found;
        w.find_objects_of_type<T>(found);
        if (found.size() > 1)
            eng::log_error(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                "Reopening the scene might fix it.");
        if (!found.empty()) return found.front();
        eng::GameObject& o = w.create_object("(singleton) " + type_name());
        T& t = o.template add_component<T>();
        w.dont_destroy_on_load(o);
        return &t;
    }
    static const std::string& type_name() { return eng::type_info_of<T>().name; }
    static eng::Ref<T>& slot() {
        static eng::Ref<T> s;
        return s;
    }
    static bool& applicationIsQuitting() {
        static bool quitting = false;
        return quitting;
    }
    static void register_reset() {
        static const bool registered = (eng::register_statics([] {
                                             slot().reset();
                                             applicationIsQuitting() = false;
                                         }),
                                         true);
        (void)registered;
    }
};

}  // namespace Korvane::Utility
