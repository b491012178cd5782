/*
 * Reads clip lengths from WAV headers and simulates playback without sound. RecordingBackend logs
 * each play and gives it a voice that advance() counts down; AudioSystem drives that countdown at
 * the end of a frame with unscaled time, so voices run independently of the game's time scale.
 */
#include "engine/audio/audio_system.h"

#include <cstring>
#include <fstream>

namespace eng {

float wav_length_seconds(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return wav_length_seconds(in);
}

float wav_length_seconds(std::istream& in) {
    char riff[12];
    if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return -1.0f;
    std::uint32_t byte_rate = 0;
    // Bounds the walk to 64 chunks, so a long run of unknown chunks ends in -1.
    for (int guard = 0; guard < 64; ++guard) {
        char id[4];
        std::uint32_t size = 0;
        if (!in.read(id, 4) || !in.read(reinterpret_cast<char*>(&size), 4)) return -1.0f;
        if (std::memcmp(id, "fmt ", 4) == 0 && size >= 16) {
            char fmt[16];
            if (!in.read(fmt, 16)) return -1.0f;
            std::memcpy(&byte_rate, fmt + 8, 4);
            // Skips the rest of the chunk plus the pad byte after an odd size: for size 17 that is
            // 1 + 1 = 2 bytes.
            in.seekg(std::streamoff(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(id, "data", 4) == 0) {
            // 352800 data bytes at 176400 bytes per second give 2 seconds. Data found before a
            // format chunk gives -1.
            return byte_rate ? static_cast<float>(size) / static_cast<float>(byte_rate) : -1.0f;
        } else {
            in.seekg(std::streamoff(size) + std::streamoff(size & 1), std::ios::cur);
        }
    }
    return -1.0f;
}

RecordingBackend::RecordingBackend(std::filesystem::path audio_dir) : audio_dir_(std::move(audio_dir)) {}

float RecordingBackend::length_of(const AssetId& clip) {
    auto it = lengths_.find(clip.path);
    if (it != lengths_.end()) return it->second;
    float len = wav_length_seconds(audio_dir_ / (clip.path + ".wav"));
    if (len <= 0.0f) len = 1.0f;
    lengths_[clip.path] = len;
    return len;
}

int RecordingBackend::play(const AssetId& clip, float volume, float pitch, bool loop) {
    if (clip.empty()) return 0;
    double t = current_world() ? current_world()->time().time : 0.0;
    plays_.push_back({clip, volume, pitch, loop, t});
    int id = next_voice_++;
    // A 2 second clip at pitch 2 lasts 1 second. The 0.01 floor prevents division by zero or a
    // negative length.
    float len = length_of(clip) / (pitch > 0.01f ? pitch : 0.01f);
    voices_[id] = {len, loop};
    return id;
}

void RecordingBackend::stop(int voice) { voices_.erase(voice); }

bool RecordingBackend::is_playing(int voice) const { return voices_.count(voice) > 0; }

void RecordingBackend::set_volume(int, float) {}

void RecordingBackend::advance(float dt) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        // Looping voices are not counted down, so they last until stop().
        if (!it->second.loop) it->second.remaining -= dt;
        if (!it->second.loop && it->second.remaining <= 0.0f) it = voices_.erase(it);
        else ++it;
    }
}

int RecordingBackend::count_of(const std::string& clip_path) const {
    int n = 0;
    for (const auto& p : plays_)
        if (p.clip.path == clip_path) ++n;
    return n;
}

void AudioSystem::end_frame() {
    if (World* w = current_world()) backend_->advance(w->time().unscaled_delta);
}

AudioSystem& audio() {
    return *world().system<AudioSystem>();
}

}  // namespace eng
