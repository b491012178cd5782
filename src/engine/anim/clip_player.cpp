/*
 * Runs named clips by time and weight and fires their events; no pose is computed here. Clips read
 * from JSON become entries of states_ in awake, and the calls by name then change those entries.
 * Each advance moves the playing entries on by dt, applies fades, sends events and ends clips that
 * have run out. An event handler can change the component in the middle of this, so list changes
 * bump epoch_, while starts, stops and time jumps bump an entry's serial, and advance drops work
 * that has gone stale.
 */
#include "engine/anim/clip_player.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/anim_json.h"
#include "engine/describe.h"
#include "engine/log.h"
#include "engine/world.h"

namespace eng {

using namespace anim_json;

namespace {
constexpr double big = 1e9;
}  // namespace

// Each read comes before "&& ok", so a bad field does not keep the later ones from being checked.
// Only a failed check_object ends the read early.
bool read_value(const Json& j, AnimationClip& out, FieldContext& ctx) {
    if (!check_object(j, {"name", "length", "speed", "wrap", "events"}, ctx)) return false;
    bool ok = read_name(j, "name", out.name, ctx);
    ok = read_number(j, "length", out.length, 0.0, big, true, "a length in seconds above 0", ctx) && ok;
    ok = read_number(j, "speed", out.speed, 0.0, big, false, "a speed of 0 or more", ctx) && ok;
    std::string wrap;
    if (read_string(j, "wrap", wrap, ctx) && member(j, "wrap")) {
        if (wrap == "once") out.wrap = WrapMode::once;
        else if (wrap == "loop") out.wrap = WrapMode::loop;
        else if (wrap == "clamp_forever") out.wrap = WrapMode::clamp_forever;
        else {
            Scope s(ctx, "wrap");
            ctx.error("once, loop or clamp_forever");
            ok = false;
        }
    } else if (member(j, "wrap")) {
        // Reached when "wrap" is present but read_string refused it. When it is absent, out.wrap
        // keeps its default and ok is untouched.
        ok = false;
    }
    ok = read_array(j, "events", ctx, [&](const Json& e) { return read_value(e, out.events.emplace_back(), ctx); }) && ok;
    sort_events(out.events);
    return ok;
}

// Errors gather in ctx while parsing goes on, and report decides at the end: one bad clip refuses
// the whole list, not just itself.
ClipListRef parse_clip_list(std::string_view text, std::string_view file) {
    auto list = std::make_shared<std::vector<AnimationClip>>();
    ParseContext ctx{std::string(file)};
    Json root;
    if (ctx.parse(text, root) && check_object(root, {"clips"}, ctx)) {
        if (!member(root, "clips")) ctx.error("a \"clips\" array");
        read_array(root, "clips", ctx, [&](const Json& c) { return read_value(c, list->emplace_back(), ctx); });
    }
    if (!ctx.report("clip list " + std::string(file))) return nullptr;
    return list;
}

// ---------------------------------------------------------------- the component

void Animation::describe(Describe<Animation>& d) {
    d.field("clips", &Animation::clips);
    d.field("library", &Animation::library);
    d.field("clip", &Animation::clip);
    d.field("play_automatically", &Animation::play_automatically);
    d.field("unscaled_time", &Animation::unscaled_time);
    d.method<&Animation::play_message>("PlayAnimation");
    d.method("StopAnimation", static_cast<void (Animation::*)()>(&Animation::stop));
}

void Animation::awake() { build_states(); }

void Animation::on_enable() {
    join_animation();
    // Enabling again does not restart a clip that was still playing, since on_disable leaves the
    // entries alone and play keeps the time of a playing clip.
    if (play_automatically && !clip.empty()) play(Name(clip));
}

void Animation::on_disable() { leave_animation(); }

// The full text is the key, so the same problem is logged once per component, even if it comes up
// every frame.
void Animation::warn_once(const std::string& text) {
    if (std::find(warned_.begin(), warned_.end(), text) != warned_.end()) return;
    warned_.push_back(text);
    log_warning("Animation on " + game_object().name() + ": " + text);
}

// Entries of the "clips" field go in first, and add_state ignores a name already present, so they
// win over library clips of the same name.
void Animation::build_states() {
    states_.clear();
    ++epoch_;
    for (const AnimationClip& c : clips) add_state(c);
    if (library.empty()) return;
    if (library.kind != "animation") {
        std::string text = "\"";
        text += library.str();
        warn_once(text + "\" is not a clip list id (\"animation:name\")");
        return;
    }
    if (ClipListRef list = animation(game_object().world()).clip_list(library))
        for (const AnimationClip& c : *list) add_state(c);
}

void Animation::add_state(const AnimationClip& c) {
    // The negated comparisons also refuse NaN. A length above 0 matters later, because times are
    // divided by it.
    if (c.name.empty() || !(c.length > 0.0f) || !std::isfinite(c.length) || !(c.speed >= 0.0f)) {
        warn_once("clip \"" + c.name + "\" needs a name, a length above 0 and a speed of 0 or more; ignored");
        return;
    }
    if (find(Name(c.name))) {
        warn_once("two clips named \"" + c.name + "\"; the later one is ignored");
        return;
    }
    ClipState s;
    s.name = Name(c.name);
    s.length = c.length;
    s.speed = c.speed;
    s.wrap = c.wrap;
    s.events = c.events;
    // Clips built in code never pass through read_value, so the events are sorted here too.
    sort_events(s.events);
    states_.push_back(std::move(s));
}

void Animation::add_clip(const AnimationClip& c) {
    ++epoch_;
    auto same = [&](const ClipState& s) { return s.name == Name(c.name); };
    // The old entry has to go first, or add_state would ignore the new clip as a duplicate.
    states_.erase(std::remove_if(states_.begin(), states_.end(), same), states_.end());
    add_state(c);
}

Animation::ClipState* Animation::find(Name name) {
    for (ClipState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const Animation::ClipState* Animation::find(Name name) const {
    for (const ClipState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

Animation::ClipState* Animation::find_or_warn(Name name) {
    ClipState* s = find(name);
    if (!s) warn_once("no clip \"" + name.str() + "\"");
    return s;
}

// ---------------------------------------------------------------- playing

void Animation::begin_clip(ClipState& s) {
    // The serial moves even when the clip is already playing and keeps its time, so an
    // advance_clip in progress sees that play was called.
    ++s.serial;
    if (s.playing) return;
    s.playing = true;
    s.time = 0.0;
}

void Animation::halt(ClipState& s) {
    ++s.serial;
    s.playing = false;
    s.time = 0.0;
    s.weight = 0.0f;
    s.fade_rate = 0.0f;
    s.fade_stops = false;
}

bool Animation::play(Name name) {
    ClipState* s = find_or_warn(name);
    if (!s) return false;
    for (ClipState& other : states_)
        if (&other != s && (other.playing || other.weight > 0.0f)) halt(other);
    begin_clip(*s);
    s->weight = 1.0f;
    s->fade_rate = 0.0f;
    s->fade_stops = false;
    return true;
}

bool Animation::play() {
    if (clip.empty()) {
        warn_once("no default clip to play");
        return false;
    }
    return play(Name(clip));
}

void Animation::play_message(const Arg& arg) {
    if (arg.kind == Arg::Kind::string) play(Name(arg.s));
    else play();
}

bool Animation::cross_fade(Name name, float duration, bool stop_others) {
    // Written so that NaN, like 0, a negative or an infinite duration, means an immediate switch
    // to full weight.
    if (!(duration > 0.0f) || !std::isfinite(duration)) {
        if (stop_others) return play(name);
        ClipState* s = find_or_warn(name);
        if (!s) return false;
        begin_clip(*s);
        s->weight = 1.0f;
        s->fade_rate = 0.0f;
        return true;
    }
    ClipState* s = find_or_warn(name);
    if (!s) return false;
    begin_clip(*s);  // a clip that was not playing has weight 0 and fades in from there
    s->fade_to = 1.0f;
    // The rate is for a full 0 to 1 change: a duration of 0.5 gives 2 per second. A clip already
    // at weight 0.5 therefore arrives after 0.25 seconds.
    s->fade_rate = 1.0f / duration;
    s->fade_stops = false;
    if (!stop_others) return true;
    for (ClipState& other : states_) {
        if (&other == s || !other.playing) continue;
        other.fade_to = 0.0f;
        other.fade_rate = 1.0f / duration;
        other.fade_stops = true;
    }
    return true;
}

void Animation::stop(Name name) {
    if (ClipState* s = find_or_warn(name)) halt(*s);
}

void Animation::stop() {
    for (ClipState& s : states_) halt(s);
}

void Animation::rewind(Name name) {
    if (ClipState* s = find_or_warn(name)) {
        ++s->serial;
        s->time = 0.0;
    }
}

bool Animation::is_playing(Name name) const {
    const ClipState* s = find(name);
    return s && s->playing;
}

bool Animation::is_playing() const {
    for (const ClipState& s : states_)
        if (s.playing) return true;
    return false;
}

ClipStateInfo Animation::state(Name name) const {
    const ClipState* s = find(name);
    if (!s) return {};
    return {s->name, static_cast<float>(s->time), static_cast<float>(s->time / s->length), s->length, s->speed,
            s->weight, s->playing, s->wrap};
}

void Animation::set_speed(Name name, float speed) {
    ClipState* s = find_or_warn(name);
    if (!s) return;
    if (!std::isfinite(speed) || speed < 0.0f) {
        warn_once("clip \"" + name.str() + "\": a speed must be a number of 0 or more; 0 is used");
        speed = 0.0f;
    }
    s->speed = speed;
}

void Animation::set_time(Name name, float seconds) {
    if (ClipState* s = find_or_warn(name)) {
        // A handler that sets the time moves the serial, so the running advance_clip gives up and
        // does not end the clip on its old time.
        ++s->serial;
        s->time = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0;
    }
}

void Animation::set_normalized_time(Name name, float normalized) {
    if (const ClipState* s = find(name)) set_time(name, normalized * s->length);
    else find_or_warn(name);
}

// ---------------------------------------------------------------- the frame

void Animation::advance(float dt) {
    const std::uint64_t epoch = epoch_;
    for (std::size_t i = 0; i < states_.size(); ++i) {
        // Once a handler has changed the list, index i may mean another clip, so the remaining
        // clips wait for the next advance.
        if (epoch_ != epoch || !is_active_and_enabled()) return;
        if (states_[i].playing) advance_clip(i, dt);
    }
}

void Animation::advance_clip(std::size_t index, float dt) {
    ClipState& s = states_[index];
    const std::uint64_t epoch = epoch_;
    const std::uint32_t serial = s.serial;
    const double from = s.time / s.length;
    // Stored before the events fire, so a handler reads the new time. It is not wrapped for loops:
    // with length 0.5, going from 0.45 by 0.1 gives from 0.9 and to 1.1, which passes the end.
    s.time += static_cast<double>(dt) * s.speed;
    const double to = s.time / s.length;
    if (s.fade_rate > 0.0f) {
        const float step = s.fade_rate * dt;
        // min and max stop the step at fade_to, so the equality test below is exact: 0.95 plus a
        // step of 0.2 gives 1, not 1.15.
        s.weight = s.weight < s.fade_to ? std::min(s.fade_to, s.weight + step) : std::max(s.fade_to, s.weight - step);
        if (s.weight == s.fade_to) s.fade_rate = 0.0f;
    }
    // Only noted here and acted on after the events, so those passed in the last faded frame are
    // still sent.
    const bool faded_out = s.fade_stops && s.fade_rate == 0.0f && s.weight <= 0.0f;
    // epoch_ is compared first, since index is valid only while the list is the same.
    auto unchanged = [&] { return epoch_ == epoch && states_[index].serial == serial && is_active_and_enabled(); };
    if (!fire_events(game_object(), s.events, from, to, s.wrap == WrapMode::loop, unchanged)) return;
    ClipState& after = states_[index];
    if (faded_out) {
        // clamp_forever and loop clips never end by time; they play on until halted or faded out.
        halt(after);
    } else if (after.wrap == WrapMode::once && to >= 1.0) {
        // Ends here; the time stays at or past the end until the clip is played again.
        ++after.serial;
        after.playing = false;
        after.weight = 0.0f;
        after.fade_rate = 0.0f;
    }
}

}  // namespace eng

MM_COMPONENT_NAMED(eng::Animation, "Animation")
