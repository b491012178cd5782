// Keeps a long-lived service object (the ads object, the date checker, the
// country lookup) alive across scene changes. The first object of each name in
// a run is kept; a later copy of it (made when the start-up scene is entered
// again) switches itself off at once and is destroyed.
#pragma once
#include <string_view>

#include "engine/component.h"

namespace eng {
template <class T>
class Describe;
}

class infinite_object : public eng::Component {
public:
    static void describe(eng::Describe<infinite_object>& d);
    void awake() override;

    // The object kept for this name, while it lives; null otherwise.
    static eng::GameObject* survivor(std::string_view name);

    // Some long-lived object has been kept in this run.
    static bool objCreated;

private:
    void retire_copy();
};
