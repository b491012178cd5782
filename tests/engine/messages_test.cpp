// Named messages: who receives them and how arguments convert.
#include <gtest/gtest.h>

#include "engine/runner.h"
#include "support/recorder.h"

using test::events;
using test::joined_events;
using test::Recorder;

namespace {
// `runner` comes first because `w` is bound to its world during construction.
struct Messages : ::testing::Test {
    eng::Runner runner;
    eng::World& w = runner.world();
    void SetUp() override { events().clear(); }
    // Clears the shared event list after adding the component, so call it before the sends under
    // test: anything already noted is lost.
    eng::GameObject& object_with_recorder(const char* name, eng::GameObject* parent = nullptr) {
        eng::GameObject& o = w.create_object(name, parent);
        o.add_component<Recorder>();
        events().clear();
        return o;
    }
};

class TakesNothing : public eng::Component {
public:
    // Registered under the same name as the Recorder's method but with no parameter. Dispatch goes
    // by the registered name, not by the C++ name or signature.
    static void describe(eng::Describe<TakesNothing>& d) { d.method<&TakesNothing::take>("take_int"); }
    void take() { events().push_back("nothing"); }
};
// On "relay", sends "ping" to everything tagged "inner": a tagged send inside a tagged send.
class Relay : public eng::Component {
public:
    static void describe(eng::Describe<Relay>& d) { d.method<&Relay::relay>("relay"); }
    void relay() {
        // Noted before the inner send, so the list shows which relay caused which ping.
        events().push_back(game_object().name() + ".relay");
        game_object().world().send_to_tagged("inner", "ping");
    }
};
// On "grow", notes itself and, the first two times any of them hears it, adds another Grower.
int growers_added = 0;
class Grower : public eng::Component {
public:
    static void describe(eng::Describe<Grower>& d) { d.method<&Grower::grow>("grow"); }
    void grow() {
        events().push_back("grow");
        // The limit is needed because an added Grower hears the message being delivered: without
        // it each one would add another and the dispatch would not end.
        if (growers_added < 2) {
            ++growers_added;
            game_object().add_component<Grower>();
        }
    }
};
}  // namespace
MM_COMPONENT(Grower)
MM_COMPONENT(TakesNothing)
MM_COMPONENT(Relay)

TEST_F(Messages, ReachEveryComponentWithTheMethodEnabledOrNot) {
    eng::GameObject& o = object_with_recorder("o");
    o.add_component<Recorder>().set_enabled(false);
    o.add_component<TakesNothing>();
    events().clear();
    w.send_message(o, "take_int", 3);
    // Components answer in the order they were added, the disabled one included.
    EXPECT_EQ(joined_events(), "o.int:3 o.int:3 nothing");
}

// Whether an object would answer: some component has the method, enabled or not; a component
// destroyed no longer counts.
TEST_F(Messages, AnObjectAnswersWhatOneOfItsComponentsHas) {
    eng::GameObject& o = w.create_object("o");
    EXPECT_FALSE(o.answers(eng::Name("take_int")));
    TakesNothing& c = o.add_component<TakesNothing>();
    c.set_enabled(false);
    EXPECT_TRUE(o.answers(eng::Name("take_int")));
    EXPECT_FALSE(o.answers(eng::Name("no_such_method")));
    // Takes effect without a frame step: the very next question is answered with no.
    w.destroy(c);
    EXPECT_FALSE(o.answers(eng::Name("take_int")));
}

TEST_F(Messages, InactiveObjectsReceiveNothingAndMissingReceiversAreSilent) {
    eng::GameObject& o = object_with_recorder("o");
    o.set_active(false);
    events().clear();
    w.send_message(o, "ping");
    w.send_message(o, "no_such_method", 1.5f);
    o.set_active(true);
    events().clear();
    w.send_message(o, "no_such_method", 1.5f);
    EXPECT_EQ(joined_events(), "");
    // A message nobody has a method for is no error: no event and no warning, unlike an argument
    // that cannot convert.
    EXPECT_EQ(runner.log().count(eng::LogLevel::warning), 0);
}

TEST_F(Messages, ArgumentsConvert) {
    struct Case {
        const char* method;
        eng::Arg arg;
        const char* expected;
    };
    // 2.9 and -2.9 together pin truncation towards zero: rounding would give 3 and -3, and
    // flooring would give -3 for the second.
    const Case cases[] = {
        {"take_int", eng::Arg(2.9f), "o.int:2"},            // float to int truncates
        {"take_int", eng::Arg(-2.9f), "o.int:-2"},
        {"take_float", eng::Arg(4), "o.float:4.000000"},    // int to float
        {"take_string", eng::Arg("fb"), "o.string:fb"},
        {"take_bool", eng::Arg(true), "o.bool:true"},
        {"ping", eng::Arg(7), "o.ping"},                    // a method without a parameter takes any message
    };
    eng::GameObject& o = object_with_recorder("o");
    for (const Case& c : cases) {
        // The list is shared and keeps growing, so each case starts from an empty one.
        events().clear();
        w.send_message(o, c.method, c.arg);
        EXPECT_EQ(joined_events(), c.expected) << c.method;
    }
}

TEST_F(Messages, AnArgumentThatCannotConvertIsReportedOnce) {
    eng::GameObject& o = object_with_recorder("o");
    w.send_message(o, "take_int", "text");
    // The method exists, but it is not called with some default such as 0: the message is dropped
    // and the log names the method and the argument's kind.
    EXPECT_EQ(joined_events(), "");
    EXPECT_EQ(runner.log().count_containing("take_int cannot take an argument of kind string"), 1);
}

TEST_F(Messages, UpwardsWalksTheObjectAndItsAncestors) {
    eng::GameObject& a = object_with_recorder("a");
    eng::GameObject& b = object_with_recorder("b", &a);
    eng::GameObject& c = object_with_recorder("c", &b);
    w.send_message_upwards(c, "ping");
    // Nearest first: the object itself, then its parent, then the root.
    EXPECT_EQ(joined_events(), "c.ping b.ping a.ping");
}

TEST_F(Messages, TaggedSendTakesASnapshotOfActiveObjects) {
    // A receiver that retags itself and spawns a new tagged object does not change who receives.
    struct Retagger : eng::Component {
        static void describe(eng::Describe<Retagger>& d) { d.method<&Retagger::ping>("ping"); }
        void ping() {
            // Noted before the tag changes. The retagging takes this object out of the tag's list
            // while the send is still going through its targets.
            events().push_back(game_object().name());
            game_object().set_tag("dead_soldier");
            eng::world().create_object("late").set_tag("enemy_soldier");
        }
    };
    for (const char* n : {"s1", "s2", "s3"}) {
        eng::GameObject& o = w.create_object(n);
        o.set_tag("enemy_soldier");
        o.add_component<Retagger>();
    }
    w.find("s2")->set_active(false);
    w.send_to_tagged("enemy_soldier", "ping");
    // s2 is inactive and skipped. Walking a live list could miss s3 once s1 had left it.
    EXPECT_EQ(joined_events(), "s1 s3");
    // s2 still carries the tag but is inactive, so it is not counted either.
    EXPECT_EQ(w.count_with_tag("enemy_soldier"), 2);  // the two "late" ones
}

TEST_F(Messages, FirstTaggedSendReachesOnlyTheFirstActiveOneAndNobodyWithoutOne) {
    w.send_to_first_tagged("ingamegui", "ping");  // nobody carries the tag: nothing happens
    // Creation order decides who is first, so "hidden" would win if it were active.
    for (const char* n : {"hidden", "first", "second"}) object_with_recorder(n).set_tag("ingamegui");
    w.find("hidden")->set_active(false);
    events().clear();
    w.send_to_first_tagged("ingamegui", "ping");
    EXPECT_EQ(joined_events(), "first.ping");
}

namespace {
struct Suicidal : eng::Component {
    static void describe(eng::Describe<Suicidal>& d) { d.method<&Suicidal::die>("die"); }
    // Destroys the object whose method is still running, in the middle of a dispatch to it.
    void die() { eng::destroy(game_object()); }
};
}  // namespace
MM_COMPONENT(Suicidal)

TEST_F(Messages, AReceiverDestroyingItsObjectOutsideAFrameIsSafe) {
    eng::GameObject& o = w.create_object("o");
    o.add_component<Suicidal>();
    o.add_component<Recorder>();
    // The first receiver destroys the object with two more components still behind it, the last of
    // which would ask for the same destruction again.
    o.add_component<Suicidal>();
    // Taken before the send, because `o` itself must not be used once the object is gone.
    eng::ObjectRef ref = o.ref();
    w.send_message(o, "die");
    EXPECT_FALSE(ref.get()) << "gone once the dispatch is over";
}

TEST_F(Messages, ATaggedSendInsideATaggedSendLeavesTheOuterListWhole) {
    for (const char* name : {"r1", "r2", "r3"}) {
        eng::GameObject& o = w.create_object(name);
        o.set_tag("outer");
        o.add_component<Relay>();
    }
    // The helper clears the events, which does no harm here as nothing has been sent yet.
    object_with_recorder("in").set_tag("inner");
    w.send_to_tagged("outer", "relay");
    // If both sends shared one target list, the first ping would overwrite the outer one and r2
    // and r3 would be lost.
    EXPECT_EQ(joined_events(), "r1.relay in.ping r2.relay in.ping r3.relay in.ping");
}

TEST_F(Messages, AComponentAddedByAReceiverHearsTheSameMessage) {
    eng::GameObject& o = w.create_object("o");
    o.add_component<Grower>();
    o.add_component<TakesNothing>();
    // The counter is global, so it is reset here for the test to hold whenever it is run.
    growers_added = 0;
    w.send_message(o, "grow");
    // The first Grower adds a second, which hears the message and adds a third. The counter is
    // then 2, so the third adds none.
    EXPECT_EQ(joined_events(), "grow grow grow");
    events().clear();
    w.send_message(o, "grow");  // three growers now, none added
    EXPECT_EQ(joined_events(), "grow grow grow");
}
