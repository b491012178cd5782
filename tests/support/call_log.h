// Test helper: the named messages a probe component received, each with the number
// or text it carried, and the queries tests ask of them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"

namespace test {

struct CallLog {
    struct Call {
        std::string name;
        eng::Arg::Kind kind = eng::Arg::Kind::none;
        float number = 0.0f;  // an int or float argument, else 0
        std::string text;     // a string argument, else empty
    };

    void note(const char* name, const eng::Arg& a) {
        using K = eng::Arg::Kind;
        const float n = a.kind == K::integer ? static_cast<float>(a.i) : a.kind == K::real ? a.f : 0.0f;
        calls.push_back({name, a.kind, n, a.kind == K::string ? std::string(a.s) : std::string()});
    }
    int count(std::string_view name) const {
        int n = 0;
        for (const Call& c : calls) n += c.name == name;
        return n;
    }
    std::vector<float> numbers(std::string_view name) const {
        std::vector<float> out;
        for (const Call& c : calls)
            if (c.name == name) out.push_back(c.number);
        return out;
    }
    std::vector<std::string> texts(std::string_view name) const {
        std::vector<std::string> out;
        for (const Call& c : calls)
            if (c.name == name) out.push_back(c.text);
        return out;
    }
    const Call* last(std::string_view name) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }

    std::vector<Call> calls;
};

}  // namespace test
