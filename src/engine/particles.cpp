/*
 * Emits short-lived particles and moves them in world space, and holds the point list of a line
 * effect. play() arms a clock and a burst; update() advances the clock, emits what is due, then
 * ages, moves and drops particles; stop() only ends emission. A negative elapsed_ means the start
 * delay is still running. Both the burst and the steady rate go through emit(), which enforces
 * max_particles.
 */
#include "engine/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/describe.h"
#include "engine/world.h"

namespace eng {
namespace {
// A small private sequence so particles never disturb the game's seeded random source.
float next_unit(std::uint64_t& s) {
    // A state of 0 would stay 0 forever, so the seed must be non-zero.
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    // The top 24 bits fit a float exactly, giving values from 0 up to but not including 1.
    return static_cast<float>(s >> 40) / static_cast<float>(1ull << 24);
}
}  // namespace

void ParticleSystem::describe(Describe<ParticleSystem>& d) {
    d.field("duration", &ParticleSystem::duration);
    d.field("start_delay", &ParticleSystem::start_delay);
    d.field("looping", &ParticleSystem::looping);
    d.field("play_on_awake", &ParticleSystem::play_on_awake);
    d.field("start_lifetime", &ParticleSystem::start_lifetime);
    d.field("start_speed", &ParticleSystem::start_speed);
    d.field("start_size", &ParticleSystem::start_size);
    d.field("end_size_factor", &ParticleSystem::end_size_factor);
    d.field("size_variation", &ParticleSystem::size_variation);
    d.field("start_color", &ParticleSystem::start_color);
    d.field("end_color", &ParticleSystem::end_color);
    d.field("emission_rate", &ParticleSystem::emission_rate);
    d.field("burst_count", &ParticleSystem::burst_count);
    d.field("max_particles", &ParticleSystem::max_particles);
    d.field("gravity", &ParticleSystem::gravity);
    d.field("spread_degrees", &ParticleSystem::spread_degrees);
    d.method<&ParticleSystem::play>("Play");
    d.method<&ParticleSystem::stop>("Stop");
    d.keep_storage<&ParticleSystem::particles_>();  // a pooled effect bursts again each life
}

void ParticleSystem::on_enable() {
    if (!play_on_awake) return;
    // on_disable only stops emission, so particles left from the last showing are removed here.
    clear();
    play();
}

void ParticleSystem::play() {
    playing_ = true;
    elapsed_ = -std::max(0.0f, start_delay);
    emit_debt_ = 0.0f;
    burst_due_ = burst_count > 0;
    if (elapsed_ >= 0.0f) emit_burst();
}

void ParticleSystem::emit_burst() {
    if (!burst_due_) return;
    // Cleared so that each play() bursts once; a loop restarting in update() does not set it
    // again.
    burst_due_ = false;
    emit(burst_count);
}

void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::emit(int count) {
    const Transform& t = transform();
    Vec3 origin = t.position();
    Quat rot = t.rotation();
    float spread = std::tan(spread_degrees * 3.14159265f / 180.0f);
    // Room for the most it may hold at once, taken on the first emission: a system grows once.
    if (particles_.capacity() == 0 && max_particles > 0) particles_.reserve(static_cast<std::size_t>(max_particles));
    // Particles beyond the limit are dropped, not postponed: with 195 live and a limit of 200, a
    // count of 20 adds 5.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < max_particles; ++i) {
        Vec3 local(spread * (next_unit(seed_) * 2 - 1), spread * (next_unit(seed_) * 2 - 1), 1.0f);
        Particle p;
        p.position = origin;
        p.velocity = rot * normalized(local) * start_speed;
        p.lifetime = start_lifetime * (0.8f + 0.4f * next_unit(seed_));
        p.size_scale = 1.0f + size_variation * (next_unit(seed_) * 2 - 1);
        p.size = start_size * p.size_scale;
        particles_.push_back(p);
    }
}

void ParticleSystem::update() {
    float dt = delta_time();
    if (playing_ && elapsed_ < 0.0f) {
        elapsed_ += dt;
        if (elapsed_ >= 0.0f) emit_burst();
    } else if (playing_) {
        elapsed_ += dt;
        // Carries the fraction between frames: at rate 10 and dt 0.016 each frame adds 0.16, so
        // the seventh reaches 1.12, emits one and keeps 0.12.
        emit_debt_ += emission_rate * dt;
        int n = static_cast<int>(emit_debt_);
        emit_debt_ -= static_cast<float>(n);
        if (n > 0) emit(n);
        if (!looping && elapsed_ >= duration) playing_ = false;
        else if (looping && elapsed_ >= duration) elapsed_ = 0.0f;
    }
    std::size_t kept = 0;
    for (Particle& p : particles_) {
        p.age += dt;
        // Dropping these first also keeps a zero lifetime out of the division below.
        if (p.age >= p.lifetime) continue;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        float k = p.age / p.lifetime;
        // Worked out from start_size each time, so shrinking does not compound: with
        // end_size_factor 0 and k 0.25 the last factor is 0.75.
        p.size = start_size * p.size_scale * (1.0f + (end_size_factor - 1.0f) * k);
        // Survivors slide forward in order; kept never passes the particle being read, so nothing
        // unread is overwritten.
        particles_[kept++] = p;
    }
    particles_.resize(kept);
}

Color ParticleSystem::color_at(const Particle& p) const {
    return lerp(start_color, end_color, p.lifetime > 0 ? p.age / p.lifetime : 1.0f);
}

void LineRenderer::describe(Describe<LineRenderer>& d) {
    d.field("positions", &LineRenderer::positions);
    d.field("use_world_space", &LineRenderer::use_world_space);
    d.field("width", &LineRenderer::width);
    d.field("color", &LineRenderer::color);
    d.keep_storage<&LineRenderer::positions>();  // a pooled tracer gets its points back each shot
}

// An index outside the list is ignored and does not grow it; set_position_count makes the room.
void LineRenderer::set_position(int index, Vec3 p) {
    if (index >= 0 && index < static_cast<int>(positions.size())) positions[static_cast<std::size_t>(index)] = p;
}

}  // namespace eng

MM_COMPONENT_NAMED(eng::ParticleSystem, "ParticleSystem")
MM_COMPONENT_NAMED(eng::LineRenderer, "LineRenderer")
