// The radio's callouts written on the HUD for a few seconds, in the chosen language,
// when the player has subtitles on (they are on by default while the sound is off).
// Added to the HUD (the object tagged "ingamegui") at the first callout; it makes its
// own caption under the HUD, so the HUD scene needs nothing for it.
#pragma once
#include <string_view>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
class Text;
}  // namespace eng

class radio_subtitles : public eng::Component {
public:
    static void describe(eng::Describe<radio_subtitles>& d);
    void awake() override;
    void update() override;

    // Shows the line of this callout, if it has one, on the running mission's HUD
    // (nothing when subtitles are off or there is no HUD).
    static void say(std::string_view cue);
    void show(std::string_view cue);

    // The shown line, "" when none.
    std::string_view shown() const;

    static constexpr double seconds_shown = 3.5;  // real seconds, slow motion or not

private:
    eng::ObjectRef caption_;
    eng::Ref<eng::Text> text_;
    double hide_at_ = 0.0;
};
