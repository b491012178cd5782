// The clip player ("Animation" in data files): named clips with a length,
// speed, wrap mode and events, played, cross-faded by weight and stopped by
// name. Clips come from the component's "clips" field and from a clip list
// asset ("animation:door" -> assets/animations/door.json, {"clips": [...]}).
//   {"type": "Animation", "fields": {"clip": "open", "play_automatically": true,
//    "clips": [{"name": "open", "length": 0.5, "speed": 1, "wrap": "once",
//               "events": [{"time": 1, "method": "Opened"}]}]}}
#pragma once
#include <string>
#include <vector>

#include "engine/anim/anim_event.h"
#include "engine/anim/animation_system.h"
#include "engine/asset.h"

namespace eng {

template <class T>
class Describe;

// once: stops at the end (normalized time stays >= 1); loop: wraps, normalized
// time counts passes up 1, 2, ...; clamp_forever: holds the end and keeps playing.
enum class WrapMode : std::uint8_t { once, loop, clamp_forever };

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds at speed 1
    float speed = 1.0f;
    WrapMode wrap = WrapMode::once;
    std::vector<AnimEvent> events;
};

// {"name", "length" > 0, "speed" >= 0, "wrap": "once" | "loop" | "clamp_forever", "events"}
bool read_value(const nlohmann::json& j, AnimationClip& out, FieldContext& ctx);
// A clip list file: {"clips": [...]}. Null, with one error line, when refused.
ClipListRef parse_clip_list(std::string_view text, std::string_view file);

struct ClipStateInfo {
    Name name;  // empty when there is no such clip
    float time = 0.0f;             // seconds into the clip (scaled by its speed)
    float normalized_time = 0.0f;  // time / length, unbounded
    float length = 0.0f;
    float speed = 1.0f;
    float weight = 0.0f;
    bool playing = false;
    WrapMode wrap = WrapMode::once;
};

class Animation : public Animated {
public:
    static void describe(Describe<Animation>& d);
    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void advance(float dt) override;

    // Plays the clip at full weight and stops every other. A clip that is
    // already playing goes on from where it is. False for an unknown clip.
    bool play(Name clip);
    bool play();  // the default clip
    // Fades the clip in over `duration` seconds (from time 0 when it was not
    // playing); with stop_others, every other clip fades out and stops.
    bool cross_fade(Name clip, float duration = 0.3f, bool stop_others = true);
    void stop(Name clip);  // stops and rewinds
    void stop();
    void rewind(Name clip);
    bool is_playing(Name clip) const;
    bool is_playing() const;  // any clip

    ClipStateInfo state(Name clip) const;
    void set_speed(Name clip, float speed);
    void set_time(Name clip, float seconds);
    void set_normalized_time(Name clip, float normalized);
    // Adds a clip made in code (a clip of the same name is replaced).
    void add_clip(const AnimationClip& clip);
    int clip_count() const { return static_cast<int>(states_.size()); }

    std::vector<AnimationClip> clips;
    AssetId library;  // "animation:..." clip list, added after `clips`
    std::string clip;  // the default clip
    bool play_automatically = true;  // plays the default clip when enabled

private:
    struct ClipState {
        Name name;
        float length = 1.0f;
        float speed = 1.0f;
        WrapMode wrap = WrapMode::once;
        std::vector<AnimEvent> events;
        double time = 0.0;
        float weight = 0.0f;
        float fade_to = 0.0f;
        float fade_rate = 0.0f;  // weight per second; 0 when not fading
        bool fade_stops = false;  // stop once faded out
        bool playing = false;
        std::uint32_t serial = 0;  // moves with every play, stop or rewind
    };

    void build_states();
    void add_state(const AnimationClip& c);
    ClipState* find(Name clip);
    const ClipState* find(Name clip) const;
    ClipState* find_or_warn(Name clip);
    void begin_clip(ClipState& s);  // from 0 unless already playing
    void halt(ClipState& s);
    void advance_clip(std::size_t index, float dt);
    void warn_once(const std::string& text);
    void play_message(const Arg& arg);

    std::vector<ClipState> states_;
    std::uint64_t epoch_ = 0;  // moves when the clip list changes
    std::vector<std::string> warned_;
};

}  // namespace eng
