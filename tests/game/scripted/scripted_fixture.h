// Test helpers for the scripted player movements: tagged objects made in code,
// and the named messages reaching one of them, from the message log.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/describe.h"
#include "engine/message_log.h"
#include "engine/runner.h"
#include "engine/world.h"
#include "support/sent.h"

namespace stest {

inline eng::GameObject& object_at(eng::World& w, const char* name, const char* tag, eng::Vec3 at,
                                  eng::GameObject* parent = nullptr) {
    eng::GameObject& o = w.create_object(name, parent);
    if (*tag) o.set_tag(eng::Name(tag));
    o.transform().set_position(at);
    return o;
}

// A top-level object at the origin whose messages are followed from now on.
inline test::Sent followed_at(const eng::MessageLog& log, eng::World& w, const char* name, const char* tag) {
    return test::sent_to(log, object_at(w, name, tag, eng::Vec3(0)));
}

}  // namespace stest
