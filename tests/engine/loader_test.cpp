// Scene and prefab files: what they build, and how bad files are refused.
#include <gtest/gtest.h>

#include "engine/runner.h"
#include "engine/scene_loader.h"
#include "support/recorder.h"

using test::Recorder;

namespace {
// Loads fixture scenes and prefabs, or JSON written inline, and checks the objects that come out
// or the message that refuses them. File-based tests go through the runner and then look objects
// up in its world by path, while inline ones hand text to the parse functions and build the
// result. Recorder components supply the fields to read back and log their hooks to an event list
// that lives outside the fixture, so it is cleared before each test.
eng::RunnerOptions fixture_assets() {
    eng::RunnerOptions o;
    o.asset_dir = std::filesystem::path(MM_TEST_DIR) / "fixtures";
    return o;
}

// w is taken from runner, so it has to stay declared after it: members are initialised in
// declaration order. googletest makes a new fixture object for each test, so no loaded scene
// carries over.
struct Loader : ::testing::Test {
    eng::Runner runner{fixture_assets()};
    eng::World& w = runner.world();
    void SetUp() override { test::events().clear(); }
    // Null means either that the path finds no object or that the object has no Recorder.
    Recorder* recorder_on(const char* path) {
        eng::GameObject* o = w.find(path);
        return o ? o->get_component<Recorder>() : nullptr;
    }
};
}  // namespace

TEST_F(Loader, NestedPrefabsWithOverridesAndPaths) {
    ASSERT_TRUE(runner.load("alpha"));
    Recorder* left = recorder_on("Base/Left");
    Recorder* right = recorder_on("Base/Right");
    // Both pointers are dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->count, 1);
    EXPECT_EQ(right->count, 5);  // override on the instance root
    // Barrel is a child inside the turret prefab, so this override reaches below the instance root
    // while the left copy keeps its own label.
    EXPECT_EQ(recorder_on("Base/Right/Barrel")->label, "right_barrel");
    EXPECT_EQ(recorder_on("Base/Left/Barrel")->label, "barrel");
    // A path inside a prefab points into its own copy, even after the instance was renamed.
    EXPECT_EQ(left->target.get(), w.find("Base/Left/Barrel"));
    EXPECT_EQ(right->target.get(), w.find("Base/Right/Barrel"));
    // A path in the scene reaches into prefab instances.
    EXPECT_EQ(recorder_on("Camp")->target.get(), w.find("Base/Right/Barrel"));
    EXPECT_TRUE(recorder_on("Base")->spawn);
    EXPECT_FLOAT_EQ(w.render_settings().ambient.b, 0.4f);
    EXPECT_TRUE(w.render_settings().fog);
    eng::Vec3 p = w.find("Base/Right")->transform().position();
    EXPECT_FLOAT_EQ(p.x, 2.0f);
}

// A copy's root remembers the prefab it came from, nested or instantiated, renamed or not.
TEST_F(Loader, ACopysRootKnowsItsPrefab) {
    ASSERT_TRUE(runner.load("alpha"));
    struct Case {
        const char* path;
        const char* prefab;
    };
    // Base/Left is a copy nested inside another copy and reports its own prefab, not the
    // parts/base around it.
    for (const Case& c : {Case{"Base", "parts/base"}, Case{"Base/Left", "parts/turret"},
                          Case{"Base/Right", "parts/turret"}, Case{"Base/Left/Barrel", ""}, Case{"Camp", ""}}) {
        SCOPED_TRACE(c.path);
        ASSERT_NE(w.find(c.path), nullptr);
        EXPECT_EQ(w.find(c.path)->prefab_id(), c.prefab);
    }
    // The id goes in with its prefab: prefix and is reported back without it.
    eng::GameObject* copy = w.instantiate(w.load_prefab("prefab:parts/turret"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->prefab_id(), "parts/turret");
    EXPECT_EQ(w.create_object("Plain").prefab_id(), "");
}

// SetUp emptied the event list, so its front is the first hook that ran during this load.
TEST_F(Loader, FieldsAreSetBeforeAwake) {
    ASSERT_TRUE(runner.load("alpha"));
    // Recorder names itself by its label field in every hook, so awake already saw the data.
    EXPECT_EQ(test::events().front(), "camp.awake");
}

TEST_F(Loader, AnInstantiatedPrefabIsACopyWithItsOwnReferences) {
    eng::PrefabRef turret = w.load_prefab("parts/turret");
    ASSERT_TRUE(turret);
    eng::GameObject* a = w.instantiate(turret, {1, 0, 0}, eng::quat_identity);
    eng::GameObject* b = w.instantiate(turret, {5, 0, 0}, eng::quat_identity);
    ASSERT_TRUE(a && b);
    // The lookup starts at each copy's own transform, so a reference shared between the copies
    // would fail for at least one of them.
    EXPECT_EQ(a->get_component<Recorder>()->target.get(), a->transform().find("Barrel"));
    EXPECT_EQ(b->get_component<Recorder>()->target.get(), b->transform().find("Barrel"));
    // The child is expected at x 5, where its root was placed, so the placement carries down the
    // hierarchy.
    EXPECT_FLOAT_EQ(b->transform().find("Barrel")->transform().position().x, 5.0f);
    // The first load used the bare id, so the bare and the prefixed form have to lead to the same
    // parsed prefab.
    EXPECT_EQ(w.load_prefab("prefab:parts/turret"), turret);  // parsed once
}

TEST_F(Loader, BadFilesAreRefusedWithFileJsonPathAndExpectation) {
    struct Case {
        const char* json;
        const char* expected_line;
    };
    // The expected text is matched as part of a log line. Array positions in the path count from
    // 0: in [1, 2.5] the wrong element is 2.5, hence numbers/1.
    const Case cases[] = {
        {R"({"name": "x", "components": [{"type": "Recorder", "fields": {"count": "three"}}]})",
         "case.json: /components/0/fields/count: expected an integer"},
        {R"({"name": "x", "components": [{"type": "NoSuchType"}]})",
         "case.json: /components/0/type: expected a known component type"},
        {R"({"name": "x", "components": [{"type": "Recorder", "fields": {"cuont": 1}}]})",
         "case.json: /components/0/fields/cuont: expected a field of Recorder"},
        {R"({"name": "x", "components": [{"type": "Recorder", "fields": {"target": "#/x/Nope"}}]})",
         "\"#/x/Nope\" leads nowhere"},
        {R"({"name": "x", "children": [{"prefab": "prefab:parts/missing"}]})",
         "case.json: /children/0/prefab: expected a prefab that loads"},
        {R"({"name": "x", "children": [{"prefab": "prefab:../../etc/passwd"}]})",
         "/children/0/prefab: expected a prefab id"},
        {R"({"name": "x", "position": [1, 2]})", "case.json: /position: expected an array of 3 numbers"},
        {R"({"name": "x", "layer": "NoSuchLayer"})", "case.json: /layer: expected a layer number"},
        {R"({"name": "x", "colour": 1})", "case.json: /colour: expected a known object key"},
        {R"({"name": "x", "components": [{"type": "Recorder", "fields": {"numbers": [1, 2.5]}}]})",
         "case.json: /components/0/fields/numbers/1: expected an integer"},
        {R"([1, 2)", "case.json: not valid JSON"},
        {R"({"name": "x", "components": [{"type": "Recorder", "fields": {"spawn": "clip:x"}}]})",
         "fields/spawn: expected a prefab id"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps a line from an earlier case from satisfying this
        // one.
        eng::LogCapture log;
        EXPECT_FALSE(eng::parse_prefab(w, c.json, "case.json", "case")) << c.json;
        EXPECT_TRUE(log.contains(c.expected_line)) << c.json << "\n got: "
                                                   << (log.entries().empty() ? "" : log.entries()[0].text);
        EXPECT_TRUE(log.contains("refused prefab case.json")) << c.json;
    }
}

// Generated files say which script wrote them; the note is read past, and only there.
TEST_F(Loader, AGeneratedByNoteAtTheTopIsReadPastAndNowhereElse) {
    eng::LogCapture log;
    auto scene = eng::parse_scene(w, R"({"generated_by": "scripts/content/x.py", "objects": [{"name": "A"}]})",
                                  "gen.json", "gen");
    ASSERT_TRUE(scene);
    // Reading past the note removes it from the stored JSON as well, so the build step does not
    // meet it.
    EXPECT_FALSE(scene->json.contains("generated_by"));
    eng::PrefabRef prefab = eng::parse_prefab(w, R"({"generated_by": "scripts/content/x.py", "name": "P"})",
                                              "gen_prefab.json", "gen_prefab");
    ASSERT_TRUE(prefab);
    EXPECT_FALSE(prefab->root.contains("generated_by"));
    eng::GameObject* built = eng::build_prefab(w, *prefab, nullptr, nullptr, nullptr);
    ASSERT_TRUE(built);
    EXPECT_EQ(built->name(), "P");
    // This count has to come before the refusals below, which log into the same capture.
    EXPECT_EQ(log.count(eng::LogLevel::error), 0);

    EXPECT_FALSE(eng::parse_prefab(w, R"({"generated_by": 3, "name": "P"})", "bad.json", "bad"));
    EXPECT_TRUE(log.contains("bad.json: /generated_by: expected a string naming the script"));
    EXPECT_FALSE(eng::parse_prefab(w, R"({"name": "P", "children": [{"name": "C", "generated_by": "x"}]})",
                                   "deep.json", "deep"));
    EXPECT_TRUE(log.contains("deep.json: /children/0/generated_by: expected a known object key"));
}

// The load has to come back with a refusal instead of following the loop without end.
TEST_F(Loader, APrefabThatContainsItselfIsRefused) {
    eng::LogCapture log;
    EXPECT_FALSE(w.load_prefab("parts/loop_a"));
    EXPECT_TRUE(log.contains("expected a prefab that loads"));
}

TEST_F(Loader, ARefusedSceneKeepsTheCurrentOne) {
    // A good scene comes first, so that the failed loads have something they could wrongly
    // replace.
    ASSERT_TRUE(runner.load("beta"));
    EXPECT_FALSE(runner.load("broken"));
    EXPECT_TRUE(runner.log().contains("broken.json: /objects/0/components/0/fields/count: expected an integer"));
    EXPECT_EQ(w.active_scene(), "beta");
    EXPECT_NE(w.find("BetaThing"), nullptr);
    EXPECT_FALSE(runner.load("no_such_scene"));
    // The id ends in a scene that loads by its plain name; written as a path with ../ it is
    // refused.
    EXPECT_FALSE(runner.load("../scenes/beta"));
    EXPECT_EQ(w.active_scene(), "beta");
}

namespace {
// The result is static because the test holds no pointer to the component. It outlives a test, so
// it is reset before the build.
struct LaterFinder : eng::Component {
    static inline bool seen = false;
    void awake() override { seen = eng::world().find_with_tag("later") != nullptr; }
};
// Removes its object from inside awake, while the scene around it is still being built.
struct DestroysItsObject : eng::Component {
    void awake() override { eng::destroy(game_object()); }
};
}  // namespace
// The JSON below names these types as strings, so they must be registered; an unknown name is
// refused, as NoSuchType is above.
MM_COMPONENT(LaterFinder)
MM_COMPONENT(DestroysItsObject)

TEST_F(Loader, AwakeSeesEveryObjectOfTheSameScene) {
    // The finder sits on the first object and the tag on the second. If A woke as soon as it was
    // made, B would not exist yet and the search would find nothing.
    auto scene = eng::parse_scene(w, R"({"objects":[{"name":"A","components":[{"type":"LaterFinder"}]},
                                                    {"name":"B","tag":"later"}]})",
                                  "t.json", "t");
    ASSERT_TRUE(scene);
    LaterFinder::seen = false;
    eng::build_scene(w, *scene);
    EXPECT_TRUE(LaterFinder::seen);
}

TEST_F(Loader, ARootDestroyedWhileWakingReadsAsNone) {
    auto scene = eng::parse_scene(w, R"({"objects":[{"name":"Gone","components":[{"type":"DestroysItsObject"}]},
                                                    {"name":"Kept"}]})",
                                  "t.json", "t");
    ASSERT_TRUE(scene);
    const std::vector<eng::ObjectRef> roots = eng::build_scene(w, *scene);
    // The destroyed root keeps its slot, so positions in the result still match the order in the
    // file. The entries are references and not raw pointers, which lets the first read as null.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0].get(), nullptr);
    ASSERT_NE(roots[1].get(), nullptr);
    EXPECT_EQ(roots[1].get()->name(), "Kept");
}
