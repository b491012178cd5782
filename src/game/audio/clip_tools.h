// Helpers the sound components share: the length of a clip, a random pick from
// a clip list that tolerates empty lists, and a clock that knows whether any
// one-shot started on a source is still sounding.
#pragma once
#include <string>
#include <vector>

#include "engine/asset.h"

namespace eng {
class AudioSource;
}

namespace sound {

// Seconds of the clip's WAV file; 1 when it cannot be read (an OGG, a missing file).
double clip_seconds(const eng::AssetId& clip);

// A uniformly drawn clip of the list, or null (with one warning per list) when it is empty.
class ClipPicker {
public:
    const eng::AssetId* pick(const std::vector<eng::AssetId>& list, const char* list_name);
    // An index in [0, count) when count > 0; -1 (and a warning) for an empty list.
    int draw(int count, const char* list_name);

private:
    std::vector<std::string> warned_;
};

// Tracks when the last one-shot on a source ends, in real time, because sounds
// play at real speed whatever the time scale (the slow-motion kill camera).
class VoiceClock {
public:
    // Plays the clip once on the source at the scale and notes how long it lasts.
    void play(eng::AudioSource& source, const eng::AssetId& clip, float volume_scale);
    // A one-shot of this clock or the source's own clip is still sounding.
    bool busy(const eng::AudioSource& source) const;
    void clear() { sounding_until_ = -1.0; }

private:
    double sounding_until_ = -1.0;
};

// The sound-effects switch of the settings: on when the volume is above 0.
bool sound_setting_on();

}  // namespace sound
