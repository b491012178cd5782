// CameraPath: a steady speed through the points (a step that passes a point goes
// on along the next leg), pauses at points, resuming on re-activation, events at
// points, progress, looping and the refusal of a path with a missing point.
#include <gtest/gtest.h>

#include "engine/camera_path.h"
#include "engine/describe.h"
#include "engine/runner.h"
#include "engine/world.h"

namespace {

class PathEventCounter : public eng::Component {
public:
    static void describe(eng::Describe<PathEventCounter>& d) { d.method<&PathEventCounter::reached>("reached"); }
    void reached() { ++hits; }
    int hits = 0;
};

struct PathRig : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::GameObject& path_obj = w.create_object("Path");
    eng::GameObject& mover = w.create_object("Gizmo", &path_obj);
    eng::CameraPath* path = nullptr;

    // An L-shaped path: 6 units along +Z, then 6 along +X; 12 in all.
    void SetUp() override {
        path = &path_obj.add_component<eng::CameraPath>();
        path->target = mover.ref();
        for (eng::Vec3 p : {eng::Vec3(0, 0, 0), eng::Vec3(0, 0, 6), eng::Vec3(6, 0, 6)}) {
            eng::GameObject& point = w.create_object("P");
            point.transform().set_position(p);
            path->points.push_back(point.ref());
        }
        path->speed = 6.0f;
        path->play();
    }
    eng::Vec3 at() const { return mover.transform().position(); }
};

TEST_F(PathRig, MovesAtItsSpeedAndCarriesTheRestOfAStepRoundACorner) {
    r.step(60);  // 6 units: the corner
    EXPECT_NEAR(eng::distance(at(), eng::Vec3(0, 0, 6)), 0.0f, 1e-3f);
    EXPECT_NEAR(path->progress(), 0.5f, 1e-3f);
    r.step(30);  // 3 more, round the corner
    EXPECT_NEAR(eng::distance(at(), eng::Vec3(3, 0, 6)), 0.0f, 1e-3f);
    EXPECT_NEAR(path->progress(), 0.75f, 1e-3f);
    r.step(60);
    EXPECT_TRUE(path->finished());
    EXPECT_FALSE(path->playing());
    EXPECT_EQ(at(), eng::Vec3(6, 0, 6));
    EXPECT_FLOAT_EQ(path->progress(), 1.0f);
}

TEST_F(PathRig, StopsAtEachPointAndGoesOnWhenActivatedAgain) {
    path->stop_at_points = true;
    mover.transform().set_position(eng::Vec3(0, 0, -3));  // heads for the first point first
    r.step(60);
    EXPECT_EQ(at(), eng::Vec3(0, 0, 0));
    EXPECT_FALSE(path->playing());
    path_obj.set_active(false);
    path_obj.set_active(true);  // play_on_enable resumes towards the next point
    r.step(120);
    EXPECT_EQ(at(), eng::Vec3(0, 0, 6));
    EXPECT_EQ(path->next_point(), 2);
    path->play();
    r.step(120);
    EXPECT_TRUE(path->finished());
}

TEST_F(PathRig, AStoppedOrInactivePathLeavesTheMoverWhereItIs) {
    r.step(30);
    path->stop();
    const eng::Vec3 held = at();
    r.step(30);
    EXPECT_EQ(at(), held);
    path->play();
    path_obj.set_active(false);
    r.step(30);
    EXPECT_EQ(at(), held);
}

TEST_F(PathRig, EventsFireOnceAtTheirPointAndLoopingStartsOver) {
    eng::GameObject& listener = w.create_object("Listener");
    PathEventCounter& counter = listener.add_component<PathEventCounter>();
    path->events.push_back({1, listener.ref(), "reached"});
    path->events.push_back({2, eng::ObjectRef(), "nobody_has_this"});  // silent
    r.step(90);
    EXPECT_EQ(counter.hits, 1);
    path->loop = true;
    r.step(60 * 4);  // the end, back to the first point and past the corner again
    EXPECT_EQ(counter.hits, 2);
    EXPECT_TRUE(path->playing());
}

TEST_F(PathRig, RewindPutsTheMoverOnTheFirstPoint) {
    r.step(90);
    path->rewind();
    EXPECT_EQ(at(), eng::Vec3(0, 0, 0));
    EXPECT_FALSE(path->playing());
    EXPECT_FLOAT_EQ(path->progress(), 0.0f);
}

TEST_F(PathRig, APathWithAMissingPointWarnsOnceAndMovesNothing) {
    eng::destroy(*path->points[1]);
    mover.transform().set_position(eng::Vec3(1, 1, 1));
    r.step(30);
    EXPECT_EQ(at(), eng::Vec3(1, 1, 1));
    EXPECT_EQ(r.log().count_containing("a point is missing"), 1);
}

}  // namespace

MM_COMPONENT(PathEventCounter)
