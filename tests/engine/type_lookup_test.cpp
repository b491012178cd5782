// Typed lookups without dynamic_cast: component_cast (and get_component on it)
// for classes, bases and interfaces at any place in the object, and the
// world's systems by class.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/describe.h"
#include "engine/runner.h"

namespace {

// An interface that is not a component, as the game's health callbacks are.
class Hurtable {
public:
    virtual ~Hurtable() = default;
    virtual int hurt() const = 0;
};

class Shape : public eng::Component {
public:
    int corners = 0;
};

// The interface comes second, after data, so it does not sit at the start of the object.
class Square : public Shape, public Hurtable {
public:
    double padding[3] = {};
    int hurt() const override { return 4; }
};

// Hurtable first here: the same interface at another offset, in another class.
class Crate : public Hurtable, public Shape {
public:
    int hurt() const override { return 7; }
};

class Plain : public eng::Component {};

}  // namespace

MM_COMPONENT(Square)
MM_COMPONENT(Crate)
MM_COMPONENT(Plain)

TEST(ComponentCast, AgreesWithDynamicCastForClassesBasesAndInterfaces) {
    eng::Runner runner;
    eng::GameObject& o = runner.world().create_object("o");
    std::vector<eng::Component*> made = {&o.add_component<Plain>(), &o.add_component<Square>(),
                                         &o.add_component<Crate>()};
    for (int round = 0; round < 2; ++round) {  // the first asks learn, the second read what was learnt
        for (eng::Component* c : made) {
            const std::string name = c->type().name + " round " + std::to_string(round);
            EXPECT_EQ(eng::component_cast<Hurtable>(c), dynamic_cast<Hurtable*>(c)) << name;
            EXPECT_EQ(eng::component_cast<Shape>(c), dynamic_cast<Shape*>(c)) << name;
            EXPECT_EQ(eng::component_cast<Square>(c), dynamic_cast<Square*>(c)) << name;
            EXPECT_EQ(eng::component_cast<Crate>(c), dynamic_cast<Crate*>(c)) << name;
            EXPECT_EQ(eng::component_cast<Plain>(c), dynamic_cast<Plain*>(c)) << name;
            EXPECT_EQ(eng::component_cast<eng::Component>(c), c) << name;
            const eng::Component* read_only = c;
            EXPECT_EQ(eng::component_cast<const Hurtable>(read_only), dynamic_cast<const Hurtable*>(read_only)) << name;
        }
    }
    EXPECT_NE(static_cast<void*>(eng::component_cast<Hurtable>(made[1])), static_cast<void*>(made[1]))
        << "the fixture should place the interface away from the component part";
    EXPECT_EQ(eng::component_cast<Hurtable>(made[1])->hurt(), 4);
    EXPECT_EQ(eng::component_cast<Hurtable>(made[2])->hurt(), 7);
    EXPECT_EQ(eng::component_cast<Shape>(static_cast<eng::Component*>(nullptr)), nullptr);
}

TEST(ComponentCast, GetComponentFindsTheFirstOfAKindInOrder) {
    eng::Runner runner;
    eng::GameObject& o = runner.world().create_object("o");
    EXPECT_EQ(o.get_component<Hurtable>(), nullptr);
    o.add_component<Plain>();
    Crate& crate = o.add_component<Crate>();
    Square& square = o.add_component<Square>();
    EXPECT_EQ(o.get_component<Hurtable>(), &crate);
    EXPECT_EQ(o.get_component<Shape>(), &crate);
    EXPECT_EQ(o.get_component<Square>(), &square);
    std::vector<Hurtable*> all;
    o.get_components(all);
    EXPECT_EQ(all, (std::vector<Hurtable*>{&crate, &square}));
}

TEST(WorldSystems, AreFoundByTheirClassAndTheFirstOfAClassAnswers) {
    struct Counter : eng::System {
        int id = 0;
    };
    struct NeverAdded : eng::System {};
    eng::Runner runner;
    eng::World& w = runner.world();
    const int engine_systems = w.system_count();
    EXPECT_EQ(w.system<Counter>(), nullptr);
    auto first = std::make_unique<Counter>();
    first->id = 1;
    Counter& added = w.add_system(std::move(first));
    auto second = std::make_unique<Counter>();
    second->id = 2;
    w.add_system(std::move(second));
    EXPECT_EQ(w.system<Counter>(), &added);
    EXPECT_EQ(w.system<Counter>()->id, 1);
    EXPECT_EQ(w.system<NeverAdded>(), nullptr);
    EXPECT_EQ(w.system_count(), engine_systems + 2);
    EXPECT_EQ(&w.system_at(engine_systems), &added) << "added systems run after the engine's own";
}
