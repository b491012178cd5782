// Animator controllers as data (assets/animators/NAME.json): parameters,
// layers of states with transitions and any-state transitions. Parsed and
// validated once; a bad file is refused with one line naming the file, the
// JSON path and what was expected.
//
// {"parameters": [{"name": "Speed", "type": "float", "default": 0}, {"name": "Fire", "type": "trigger"}],
//  "layers": [{"name": "Base", "weight": 1, "default_state": "Idle", "ik": false,
//     "states": [{"name": "Idle", "tag": "calm", "length": 1.2, "speed": 1, "loop": true,
//                 "events": [{"time": 0.5, "method": "Step", "arg": 1}],
//                 "transitions": [{"to": "Run", "duration": 0.2, "has_exit_time": false, "exit_time": 1,
//                                  "offset": 0,
//                                  "conditions": [{"param": "Speed", "mode": "greater", "threshold": 0.1}]}]}],
//     "any_state": [{"to": "Die", "duration": 0.1, "can_transition_to_self": false,
//                    "conditions": [{"param": "Dead", "mode": "if"}]}]}]}
// Modes: if / ifnot (bool, trigger: "if" only), greater / less (float, int), equals / notequal (int).
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_event.h"
#include "engine/name.h"

namespace eng {

enum class ParamType : std::uint8_t { boolean, real, integer, trigger };

struct ParamValue {
    float f = 0.0f;
    int i = 0;
    bool b = false;  // bools and triggers
};

struct ParamDef {
    Name name;
    ParamType type = ParamType::boolean;
    ParamValue initial;
};

enum class ConditionMode : std::uint8_t { when_true, when_false, greater, less, equals, not_equal };

struct Condition {
    int param = 0;  // index into the controller's parameters
    ConditionMode mode = ConditionMode::when_true;
    float threshold = 0.0f;
};

struct Transition {
    int to = 0;  // state index in the same layer
    std::vector<Condition> conditions;
    bool has_exit_time = false;
    float exit_time = 1.0f;     // normalized time of the source state
    float duration = 0.0f;      // seconds of blending
    float offset = 0.0f;        // normalized start time of the destination
    bool can_transition_to_self = true;  // any-state transitions only
};

struct StateDef {
    Name name;
    Name tag;
    float length = 1.0f;  // seconds at speed 1
    float speed = 1.0f;
    bool loop = false;
    std::vector<AnimEvent> events;  // sorted by time
    std::vector<Transition> transitions;  // tried in order
};

struct LayerDef {
    Name name;
    float weight = 1.0f;
    int default_state = 0;
    bool ik = false;  // the animator calls OnAnimatorIK(layer) for this layer
    std::vector<StateDef> states;
    std::vector<Transition> any_state;  // tried before the current state's own

    int find_state(Name state) const;
};

struct AnimatorController {
    std::string id;    // "soldier"
    std::string file;  // for messages
    std::vector<ParamDef> parameters;
    std::vector<LayerDef> layers;  // at least one, each with at least one state

    int find_parameter(Name param) const;
    int find_layer(Name layer) const;
};

using ControllerRef = std::shared_ptr<const AnimatorController>;

// Null, with one error line logged, when the text is refused.
ControllerRef parse_controller(std::string_view text, std::string_view file, std::string_view id);
ControllerRef read_controller_file(const std::filesystem::path& file, std::string_view id);

}  // namespace eng
