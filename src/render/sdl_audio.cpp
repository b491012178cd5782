/*
 * Plays clips through SDL_mixer and names each started sound by a voice number that is not handed
 * out again. play records the voice in two maps that mirror each other, channels_ and voices_, and
 * stop removes it from both. Clips are loaded on first use and kept until the destructor. Without
 * a successful open, play returns 0.
 */
#include "render/sdl_audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>

#include "engine/log.h"

namespace render {
namespace {
// Adding 0.5 rounds to the nearest step: with the mixer's maximum of 128, 0.3 gives 38, and 1.3 is
// clamped to 128.
int mixer_volume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }
}  // namespace

bool SdlAudioBackend::open(const std::filesystem::path& audio_dir, std::string& error) {
    audio_dir_ = audio_dir;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("no audio device: ") + Mix_GetError();
        return false;
    }
    Mix_AllocateChannels(32);
    open_ = true;
    return true;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    // Null entries are clips that failed to load.
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
}

// A miss is cached as null too, so a missing clip is searched for and warned about once.
Mix_Chunk* SdlAudioBackend::chunk(const eng::AssetId& clip) {
    auto it = chunks_.find(clip.path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    for (const char* ext : {".ogg", ".wav"}) {
        std::filesystem::path file = audio_dir_ / (clip.path + ext);
        if (std::filesystem::exists(file) && (c = Mix_LoadWAV(file.c_str()))) break;
    }
    if (!c) eng::log_warning("audio clip " + clip.str() + " not found under " + audio_dir_.string());
    chunks_[clip.path] = c;
    return c;
}

// Returns 0 when nothing was started; real voices count from 1.
int SdlAudioBackend::play(const eng::AssetId& clip, float volume, float, bool loop) {
    if (!open_) return 0;
    Mix_Chunk* c = chunk(clip);
    if (!c) return 0;
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return 0;  // every channel busy: the sound is dropped
    Mix_Volume(channel, mixer_volume(volume));
    // A sound that ended by itself leaves its voice in the maps. If voice 3 ended on channel 0 and
    // voice 9 now takes it, 3 is forgotten here, so stop(3) can't cut off 9.
    if (auto old = voices_.find(channel); old != voices_.end()) channels_.erase(old->second);
    int voice = next_voice_++;
    channels_[voice] = channel;
    voices_[channel] = voice;
    return voice;
}

void SdlAudioBackend::stop(int voice) {
    auto it = channels_.find(voice);
    if (it == channels_.end()) return;
    Mix_HaltChannel(it->second);
    voices_.erase(it->second);
    channels_.erase(it);
}

bool SdlAudioBackend::is_playing(int voice) const {
    auto it = channels_.find(voice);
    return it != channels_.end() && Mix_Playing(it->second);
}

void SdlAudioBackend::set_volume(int voice, float volume) {
    auto it = channels_.find(voice);
    if (it != channels_.end()) Mix_Volume(it->second, mixer_volume(volume));
}

void SdlAudioBackend::pause_all() {
    if (open_) Mix_Pause(-1);
}

void SdlAudioBackend::resume_all() {
    if (open_) Mix_Resume(-1);
}

}  // namespace render
