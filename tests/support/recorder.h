// A component for engine tests that writes every hook it receives into one
// shared event list as "name.hook", so tests can pin call orders.
#pragma once
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/describe.h"

namespace test {

std::vector<std::string>& events();
std::string joined_events(const std::string& separator = " ");

class Recorder : public eng::Component {
public:
    static void describe(eng::Describe<Recorder>& d);
    void awake() override { note("awake"); }
    void on_enable() override { note("on_enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void late_update() override { note("late_update"); }
    void fixed_update() override { note("fixed_update"); }
    void on_disable() override { note("on_disable"); }
    void on_destroy() override { note("on_destroy"); }

    void ping() { note("ping"); }
    void take_int(int v) { note("int:" + std::to_string(v)); }
    void take_float(float v) { note("float:" + std::to_string(v)); }
    void take_string(std::string v) { note("string:" + v); }
    void take_bool(bool v) { note(v ? "bool:true" : "bool:false"); }
    eng::Routine wait_then_note();

    std::string label;
    int count = 0;
    float speed = 0.0f;
    eng::ObjectRef target;
    eng::PrefabRef spawn;
    std::vector<int> numbers;

private:
    void note(const std::string& what);
};

}  // namespace test
