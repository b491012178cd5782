// The cross-fade trigger on the object tagged "fade": the rifle's zoom sends it
// "fade_in", and it cross-fades its object's clip player to the clip anim_name.
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
class Animation;
}  // namespace eng

class fade : public eng::Component {
public:
    static void describe(eng::Describe<fade>& d);
    void awake() override;

    void fade_in();

    eng::Ref<eng::Animation> anim;  // its own object's clip player when left empty
    std::string anim_name;

private:
    void warn_once(const std::string& why);
    bool warned_ = false;
};
