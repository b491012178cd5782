// ParticleSystem and LineRenderer: effects as data. A particle system emits
// and moves simple particles on game time (muzzle flashes, dust, explosions);
// the renderer draws them as camera-facing billboards, and line renderers as
// thin strips through their points.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace eng {

template <class T>
class Describe;

struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;
    float size_scale = 1.0f;  // this particle's share of the system's size, drawn at emission
};

class ParticleSystem : public Component {
public:
    static void describe(Describe<ParticleSystem>& d);
    // A system that plays on awake plays again each time its object is shown, so a flash
    // toggled on per shot bursts per shot.
    void on_enable() override;
    void update() override;
    void on_disable() override { stop(); }

    void play();
    void stop();       // no new particles; the live ones finish
    void clear() { particles_.clear(); }
    void emit(int count);
    bool is_playing() const { return playing_; }
    bool is_alive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // How far a particle is through its life, for colour and size over life.
    Color color_at(const Particle& p) const;

    float duration = 1.0f;
    float start_delay = 0.0f;  // seconds after play before the burst and the emission begin
    bool looping = false;
    bool play_on_awake = true;
    float start_lifetime = 1.0f;
    float start_speed = 2.0f;
    float start_size = 0.2f;
    float size_variation = 0.0f;  // each particle's size lies within start_size * (1 +- this)
    float end_size_factor = 1.0f;
    Color start_color{1, 1, 1, 1};
    Color end_color{1, 1, 1, 0};
    float emission_rate = 10.0f;  // per second while playing
    int burst_count = 0;          // emitted at once on play
    int max_particles = 200;
    float gravity = 0.0f;         // metres per second squared, downwards
    float spread_degrees = 25.0f; // cone around the object's forward

private:
    void emit_burst();

    float elapsed_ = 0.0f;
    float emit_debt_ = 0.0f;
    bool playing_ = false;
    bool burst_due_ = false;  // the burst waits for the start delay
    std::vector<Particle> particles_;
    std::uint64_t seed_ = 0x9e3779b97f4a7c15ull;
};

class LineRenderer : public Component {
public:
    static void describe(Describe<LineRenderer>& d);
    std::vector<Vec3> positions;
    bool use_world_space = true;
    float width = 0.05f;
    Color color{1, 1, 1, 1};
    void set_position(int index, Vec3 p);
    void set_position_count(int n) { positions.resize(n > 0 ? static_cast<std::size_t>(n) : 0); }
};

}  // namespace eng
