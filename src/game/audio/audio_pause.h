// Keeps an audio source at the stored effects or music volume ("sound_value",
// "music_value"), every frame, and mirrors that volume into SoundAndMenuSettings.
// AudioPause is the older marker with the same field and no behaviour.
#pragma once
#include "engine/component.h"

namespace eng {
template <class T>
class Describe;
}  // namespace eng

class StoredVolumeKeeper : public eng::Component {
public:
    static void describe(eng::Describe<StoredVolumeKeeper>& d);
    void awake() override { apply_stored_volume(); }
    void start() override { apply_stored_volume(); }
    void update() override { apply_stored_volume(); }

    bool isMusic = false;

private:
    void apply_stored_volume();
    bool warned_ = false;
};

class AudioPause : public eng::Component {
public:
    static void describe(eng::Describe<AudioPause>& d);
    bool isMusic = false;
};
