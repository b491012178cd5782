// The mission's look: on its first frame it picks a sky with its ambient
// colour (at random, or from a per-mission table), tints the sun and sets the
// fog colour and density on the active scene's render settings; a mission in
// the per-mission fog tables takes its place's fog instead.
#pragma once
#include <vector>

#include "engine/asset.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
class Light;
}

enum class start_effects { random = 0, random_after = 1, public_seq = 2, seq = 3 };
enum class fog_checker { use_fog = 0, no_fog = 1 };

class env_start_meta : public eng::Component {
public:
    static void describe(eng::Describe<env_start_meta>& d);
    void start() override;

    // With use_fog: fog density at random in [fog_intial_value, fog_final_value].
    void fog_settings();

    std::vector<eng::AssetId> skyboxes;
    std::vector<eng::Color> ambient_color;  // one per sky
    std::vector<int> public_seq_array;      // sky per mission number; -1: at random
    std::vector<int> seq_array;
    // Per mission number, when the sky comes from the table: the fog's colour and its density range
    // [least, most] (the mission's place's fog). Missions beyond a table keep the sky's colour, the range above.
    std::vector<eng::Color> public_fog_colors;
    std::vector<eng::Vec2> public_fog_densities;
    int random_after_no = 0;
    start_effects start_effects_type = start_effects::random;
    float fog_intial_value = 0.002f;
    float fog_final_value = 0.003f;
    fog_checker fog_value = fog_checker::use_fog;
    eng::Ref<eng::Light> dir_light;

private:
    int random_sky() const;
    int sky_from_table(int mission, int fallback, bool minus_one_is_random) const;
    bool has_sky(int a) const;
    const eng::Color* ambient_for(int a) const;  // null when the table has no entry
    void apply_look(int a);
    void tint_sun(int a);
    void fog_colour(int a);
    void fog_tail(int a, int mission);
    bool place_fog(int mission);
};
