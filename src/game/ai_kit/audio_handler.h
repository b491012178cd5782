// Plays a clip on request from animation or interface events, on the audio
// source of its own object.
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
class AudioSource;
}  // namespace eng

namespace Korvane {

class AudioHandler : public eng::Component {
public:
    static void describe(eng::Describe<AudioHandler>& d);
    void start() override;
    // clip: "clip:path"
    void PlaySound(std::string clip);

    eng::Ref<eng::AudioSource> audioSource;
};

}  // namespace Korvane
