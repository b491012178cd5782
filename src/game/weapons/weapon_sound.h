// The weapons' sounds obey the sound setting of the menus (SoundAndMenuSettings): they
// play at the effects volume and not at all while sound is off or muted.
#pragma once
#include "engine/asset.h"

namespace eng {
class AudioSource;
}

namespace weapon_sound {

// The effects volume in 0..1: 0 while sound is muted.
float volume();
// One clip over whatever the source plays, at the setting's volume x scale; nothing
// at volume 0, for an empty clip or without a source.
void play_once(eng::AudioSource* source, const eng::AssetId& clip, float scale = 1.0f);
// The source's own clip from its start, at the setting's volume.
void play(eng::AudioSource* source);

}  // namespace weapon_sound
