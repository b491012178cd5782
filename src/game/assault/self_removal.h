// Small helpers around the assault weapons: an object that removes itself a
// few seconds after it appears, a hint text that goes once a weapon is chosen
// with a number key, and the name of the weapons' run clip.
#pragma once
#include <string>

#include "engine/component.h"

namespace eng {
template <class T>
class Describe;
}

namespace assault {

class Destroy : public eng::Component {
public:
    static void describe(eng::Describe<Destroy>& d);
    void update() override;
    int lifetime = 2;

private:
    bool warned_ = false;
};

}  // namespace assault

class DestroyText : public eng::Component {
public:
    static void describe(eng::Describe<DestroyText>&) {}
    void update() override;
};

class gun_anim : public eng::Component {
public:
    static void describe(eng::Describe<gun_anim>& d);
    std::string run_anim = "Run";
};
