// The audio system: AudioSources play through one backend per world. The app
// uses the SDL2_mixer backend; headless runs and tests use the recording
// backend, which keeps every play with its clip, volume and time.
#pragma once
#include <filesystem>
#include <istream>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/asset.h"
#include "engine/ref.h"
#include "engine/world.h"

namespace eng {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts a voice; returns its id (0 when nothing could play).
    virtual int play(const AssetId& clip, float volume, float pitch, bool loop) = 0;
    virtual void stop(int voice) = 0;
    virtual bool is_playing(int voice) const = 0;
    virtual void set_volume(int voice, float volume) = 0;
    virtual void advance(float unscaled_dt) {}
    // The app went to the background (or lost focus) and came back.
    virtual void pause_all() {}
    virtual void resume_all() {}
};

struct PlayRecord {
    AssetId clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    double time = 0.0;  // game time of the play
};

// Keeps every play; a voice lasts the clip's length (read from WAV headers,
// else one second) or until stopped when looping.
class RecordingBackend : public AudioBackend {
public:
    explicit RecordingBackend(std::filesystem::path audio_dir);
    int play(const AssetId& clip, float volume, float pitch, bool loop) override;
    void stop(int voice) override;
    bool is_playing(int voice) const override;
    void set_volume(int voice, float volume) override;
    void advance(float unscaled_dt) override;

    const std::vector<PlayRecord>& plays() const { return plays_; }
    int count_of(const std::string& clip_path) const;
    void clear() { plays_.clear(); }

private:
    struct Voice {
        float remaining = 0.0f;
        bool loop = false;
    };
    float length_of(const AssetId& clip);
    std::filesystem::path audio_dir_;
    std::vector<PlayRecord> plays_;
    std::unordered_map<int, Voice> voices_;
    std::unordered_map<std::string, float> lengths_;
    int next_voice_ = 1;
};

class AudioSystem : public System {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}
    AudioBackend& backend() { return *backend_; }
    void set_backend(std::unique_ptr<AudioBackend> b) { backend_ = std::move(b); }
    void end_frame() override;
    // The recording backend when that is what plays; null otherwise.
    RecordingBackend* recording() { return dynamic_cast<RecordingBackend*>(backend_.get()); }

private:
    std::unique_ptr<AudioBackend> backend_;
};

// The world's audio system, made with the world with a recording backend.
AudioSystem& audio();

// Seconds of a WAV file from its header; negative when unreadable.
float wav_length_seconds(const std::filesystem::path& file);
float wav_length_seconds(std::istream& in);  // the same from the file's bytes

}  // namespace eng
