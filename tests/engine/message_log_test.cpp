// The message log: every named message the world dispatches, by every route,
// with its target, argument and whether some component answered; nothing when off.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/anim_event.h"
#include "engine/message_log.h"
#include "engine/runner.h"
#include "engine/ui/call.h"
#include "support/recorder.h"

namespace {
// `receiver` has a Recorder and can answer; `bare` has no component added, so messages to it count
// as unanswered. `runner` must stay the first member, because the references below are initialised
// from it.
struct MessageLogTest : ::testing::Test {
    eng::Runner runner;
    eng::World& w = runner.world();
    eng::GameObject& receiver = w.create_object("receiver");
    eng::GameObject& bare = w.create_object("bare");
    void SetUp() override {
        receiver.add_component<test::Recorder>();
        // The event list is shared by all tests, so it is emptied after the recorder is added and
        // each test begins with none.
        test::events().clear();
    }
};

// Sends a message of its own from inside a receiver.
class Relay : public eng::Component {
public:
    static void describe(eng::Describe<Relay>& d) { d.method<&Relay::relay>("relay"); }
    // Sends while the outer "relay" message is still being delivered.
    void relay() { game_object().send_message("ping"); }
};
}  // namespace
MM_COMPONENT(Relay)

TEST_F(MessageLogTest, EveryRouteIsRecordedWithTargetArgumentAndWhetherItWasAnswered) {
    // The child gets no Recorder, so an upward send passes it unanswered before the parent
    // answers. It is also tagged before `bare`, which fixes the order of the tagged send.
    eng::GameObject& child = w.create_object("child", &receiver);
    child.set_tag("probe_tag");
    bare.set_tag("probe_tag");
    eng::AnimEvent event;
    event.method = eng::Name("take_int");
    event.arg.kind = eng::EventArg::Kind::integer;
    event.arg.i = 4;
    test::Recorder& source = *receiver.get_component<test::Recorder>();

    eng::MessageLog log(w);
    w.send_message(receiver, "take_string", std::string("fb"));
    w.send_message(bare, "ping", 2.5f);
    w.send_message_upwards(child, "take_bool", true);       // the child, then its parent
    w.send_to_tagged(eng::Name("probe_tag"), "ping");        // each tagged object, in tag order
    eng::send_ui_call(source, bare.ref(), "take_float", eng::Arg(0.5f));  // a button's call
    eng::send_event(receiver, event);                        // an animation event
    // Delayed by 0.1 s, so it is dispatched only during the steps below and comes last in the log.
    source.invoke("ping", 0.1);
    runner.step(10);

    struct Expected {
        const char* target;
        const char* text;
        bool answered;
    };
    // Nine rows from seven sends: the upward and the tagged send each reach two objects, and every
    // object reached has its own record.
    const Expected expected[] = {
        {"receiver", "take_string(fb)", true}, {"bare", "ping(2.5)", false},
        {"child", "take_bool(true)", false},   {"receiver", "take_bool(true)", true},
        {"child", "ping", false},              {"bare", "ping", false},
        {"bare", "take_float(0.5)", false},    {"receiver", "take_int(4)", true},
        {"receiver", "ping", true},
    };
    // Fatal on purpose: the loop indexes `expected` by the log's position and would run past its
    // end if the log were longer.
    ASSERT_EQ(log.all().size(), std::size(expected));
    for (std::size_t i = 0; i < log.all().size(); ++i) {
        const eng::RecordedMessage& m = log.all()[i];
        EXPECT_EQ(m.target_name, expected[i].target) << i;
        EXPECT_EQ(m.text(), expected[i].text) << i;
        EXPECT_EQ(m.answered, expected[i].answered) << i;
    }
    EXPECT_EQ(log.count(receiver, "take_bool"), 1);
    // Counts over all targets: `bare` directly, the child and `bare` by tag, and the receiver
    // through invoke.
    EXPECT_EQ(log.count("ping"), 4);
    EXPECT_EQ(log.joined(bare), "ping(2.5) ping take_float(0.5)");
    // The optional list keeps only the named methods.
    EXPECT_EQ(log.joined(bare, {"take_float"}), "take_float(0.5)");
    std::string received;  // the recorder's own list, its frame hooks left out: the log changed no delivery
    // Entries with an argument contain a colon; "receiver.ping" has none, so it is matched whole.
    for (const std::string& e : test::events())
        if (e.find(':') != std::string::npos || e == "receiver.ping") received += (received.empty() ? "" : " ") + e;
    EXPECT_EQ(received, "receiver.string:fb receiver.bool:true receiver.int:4 receiver.ping");
}

TEST_F(MessageLogTest, AMessageIsRecordedBeforeTheOnesItsReceiversSend) {
    receiver.add_component<Relay>();
    eng::MessageLog log(w);
    w.send_message(receiver, "relay");
    ASSERT_EQ(log.all().size(), 2u);
    // A log written after delivery would read "ping relay", because the inner send finishes first.
    EXPECT_EQ(log.joined(receiver), "relay ping");
}

TEST_F(MessageLogTest, InactiveTargetsAndUnknownInvokesAreToldApart) {
    eng::MessageLog log(w);
    bare.set_active(false);
    w.send_message(bare, "ping");  // an inactive object receives nothing: nothing was dispatched
    // The object is active, so this one is dispatched and recorded although no component has the
    // method: unanswered, but not absent.
    receiver.get_component<test::Recorder>()->invoke("no_such_method", 0.0);
    runner.step(1);
    ASSERT_EQ(log.all().size(), 1u);
    // Without an argument the text is the bare method name, with no brackets.
    EXPECT_EQ(log.all()[0].text(), "no_such_method");
    EXPECT_FALSE(log.all()[0].answered);
}

TEST_F(MessageLogTest, TheArgumentOutlivesTheSendersTextAndTheTarget) {
    eng::MessageLog log(w);
    {
        std::string text = "a long text that the sender frees at once";
        w.send_message(bare, "take_string", text);
        // Same length, so the characters are overwritten in place: a log that kept only a pointer
        // would now read x's. The closing brace then frees the buffer.
        text.assign(text.size(), 'x');
    }
    // Outside a frame the object goes at once. The record's reference turns null, while the
    // separately kept name still tells who the target was.
    eng::destroy(bare);
    ASSERT_EQ(log.all().size(), 1u);
    EXPECT_EQ(log.all()[0].arg.s, "a long text that the sender frees at once");
    EXPECT_EQ(log.all()[0].target_name, "bare");
    EXPECT_EQ(log.all()[0].target.get(), nullptr);
}

TEST_F(MessageLogTest, OnlyWhileALogLivesAndAnInnerLogHandsBackToTheOuterOne) {
    w.send_message(receiver, "ping");
    EXPECT_EQ(w.message_log(), nullptr);
    eng::MessageLog outer(w);
    {
        // Takes over from `outer` for this scope. Logs must end in the reverse order of their
        // creation, which nested scopes ensure.
        eng::MessageLog inner(w);
        w.send_message(receiver, "take_int", 1);
        EXPECT_EQ(inner.joined(receiver), "take_int(1)");
    }
    w.send_message(receiver, "take_int", 2);
    // Holds only the second message: the first went to `inner` alone, and leaving the scope put
    // `outer` back in charge.
    EXPECT_EQ(outer.joined(receiver), "take_int(2)");
    outer.clear();
    EXPECT_TRUE(outer.all().empty());
}
