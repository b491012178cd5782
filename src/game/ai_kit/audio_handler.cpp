/*
 * Turns a clip id given as text into sound on the audio source that start() looked up once.
 */
#include "game/ai_kit/audio_handler.h"

#include "engine/audio/audio_source.h"
#include "engine/describe.h"
#include "engine/log.h"

namespace Korvane {

void AudioHandler::describe(eng::Describe<AudioHandler>& d) { d.method<&AudioHandler::PlaySound>("PlaySound"); }

void AudioHandler::start() { audioSource = eng::Ref<eng::AudioSource>(get_component<eng::AudioSource>()); }

void AudioHandler::PlaySound(std::string clip) {
    eng::AudioSource* source = audioSource.get();
    if (!source) return;
    eng::AssetId id;
    // Parsed into a local first, so text that is not an id leaves the source's current clip
    // unchanged.
    if (!eng::AssetId::parse(clip, id)) {
        eng::log_warning("AudioHandler: '" + clip + "' is not a clip id; nothing played");
        return;
    }
    source->clip = id;
    source->play();
}

}  // namespace Korvane

MM_COMPONENT_NAMED(Korvane::AudioHandler, "AudioHandler")
