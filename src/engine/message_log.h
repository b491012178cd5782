// A record of every named message the world dispatches, for tests: the target
// object, the method, a copy of the argument and whether any component answered.
// Off unless a MessageLog is alive; while none is, a dispatch pays one null check.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/arg.h"
#include "engine/name.h"
#include "engine/ref.h"

namespace eng {

class GameObject;
class World;

// The argument of a recorded message, its text owned (an Arg only views it).
struct RecordedArg {
    Arg::Kind kind = Arg::Kind::none;
    bool b = false;
    int i = 0;
    float f = 0.0f;
    Vec3 v{0.0f};
    std::string s;
    ObjectId object;
    ComponentId component;

    explicit RecordedArg(const Arg& a = {});
    Arg arg() const;
    bool is_number() const { return kind == Arg::Kind::integer || kind == Arg::Kind::real; }
    float number() const { return kind == Arg::Kind::integer ? static_cast<float>(i) : kind == Arg::Kind::real ? f : 0.0f; }
    // "" for none; "3", "0.5", "fb", "true", "(1, 2, 3)"; an object by its name.
    std::string text() const;
};

struct RecordedMessage {
    ObjectRef target;
    std::string target_name;  // at the time of sending: the object may be gone by the time a test looks
    Name method;
    RecordedArg arg;
    bool answered = false;  // some component of the target had the method
    double time = 0.0;      // game time of the sending

    // "method" without an argument, else "method(argument)".
    std::string text() const;
};

// Records from construction until destruction; one log per world at a time
// (a second one takes over until it goes, then the first records again).
class MessageLog {
public:
    explicit MessageLog(World& world);
    ~MessageLog();
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    // Called by the world for each dispatch to an active object and each call by name.
    void note(const GameObject& target, Name method, const Arg& arg, bool answered);

    const std::vector<RecordedMessage>& all() const { return messages_; }
    void clear() { messages_.clear(); }

    // Every message with that method name, or with it to that object, in sending order.
    std::vector<const RecordedMessage*> named(std::string_view method) const;
    std::vector<const RecordedMessage*> to(const GameObject& target, std::string_view method) const;
    int count(std::string_view method) const { return static_cast<int>(named(method).size()); }
    int count(const GameObject& target, std::string_view method) const {
        return static_cast<int>(to(target, method).size());
    }
    // The texts of the messages to the object, in order ("hide_banner show_banner(fb)");
    // only those of the listed methods when some are given.
    std::string joined(const GameObject& target, std::initializer_list<std::string_view> only = {}) const;
    std::vector<std::string> texts(const GameObject& target, std::initializer_list<std::string_view> only = {}) const;

private:
    World& world_;
    MessageLog* previous_ = nullptr;
    std::vector<RecordedMessage> messages_;
};

}  // namespace eng
