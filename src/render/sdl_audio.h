// The SDL2_mixer audio backend of the app: clips from assets/audio (OGG or
// WAV, loaded once), one mixer channel per voice, volume and loop. SDL_mixer
// has no per-channel pitch, so pitch is ignored here (the recording backend
// keeps it for tests).
#pragma once
#include <filesystem>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_system.h"

struct Mix_Chunk;

namespace render {

class SdlAudioBackend : public eng::AudioBackend {
public:
    // Opens the audio device; false (and no sound) when there is none.
    bool open(const std::filesystem::path& audio_dir, std::string& error);
    ~SdlAudioBackend() override;

    int play(const eng::AssetId& clip, float volume, float pitch, bool loop) override;
    void stop(int voice) override;
    bool is_playing(int voice) const override;
    void set_volume(int voice, float volume) override;
    void pause_all() override;
    void resume_all() override;

private:
    Mix_Chunk* chunk(const eng::AssetId& clip);
    std::filesystem::path audio_dir_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_map<int, int> channels_;  // voice -> mixer channel
    std::unordered_map<int, int> voices_;    // mixer channel -> voice
    int next_voice_ = 1;
    bool open_ = false;
};

}  // namespace render
