// A mission's sound objects without the mission: the voice player and the music
// player from their prefabs, a recording audio backend, and helpers to read
// which clips were heard and when.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/object.h"
#include "engine/platform/store.h"
#include "engine/runner.h"
#include "engine/world.h"
#include "game/audio/interactive_sound_player.h"

namespace test {

inline double seconds_of(const std::string& clip_path) {
    return eng::wav_length_seconds(eng::world().asset_dir() / "audio" / (clip_path + ".wav"));
}

// Usable on its own (one per case of a table) or as the fixture below.
struct SoundStage {
    eng::Runner r;
    eng::World& w = r.world();
    eng::RecordingBackend& rec = *eng::audio().recording();
    eng::GameObject* music = w.instantiate(w.load_prefab("audio/music_player"));
    eng::GameObject* voice_object = w.instantiate(w.load_prefab("audio/voice_player"));
    interactive_sound_player& voice = *voice_object->get_component<interactive_sound_player>();

    SoundStage() { r.step(); }

    void say(const char* trigger) { voice_object->send_message(eng::Name(trigger)); }
    eng::AudioSource& music_source() { return *music->get_component<eng::AudioSource>(); }

    // Clip paths played through the voice player (music plays left out), in order.
    std::vector<std::string> heard() const {
        std::vector<std::string> out;
        for (const eng::PlayRecord& p : rec.plays())
            if (p.clip.path.rfind("music/", 0) != 0) out.push_back(p.clip.path);
        return out;
    }
    // Game times at which the clip started.
    std::vector<double> times_of(const std::string& prefix) const {
        std::vector<double> out;
        for (const eng::PlayRecord& p : rec.plays())
            if (p.clip.path.rfind(prefix, 0) == 0) out.push_back(p.time);
        return out;
    }
    const eng::PlayRecord* last_play() const { return rec.plays().empty() ? nullptr : &rec.plays().back(); }

    eng::GameObject& add_enemy() {
        eng::GameObject& e = w.create_object("Soldier");
        e.set_tag(eng::Name("enemy_soldier"));
        return e;
    }
    void set_sound_setting(float v) {
        r.store().set_float("sound_value", v);
        r.step();  // the voice player's StoredVolumeKeeper copies it into the settings
    }
};

struct SoundRig : ::testing::Test, SoundStage {};

}  // namespace test
