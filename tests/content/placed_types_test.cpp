// Every component type the game and engine register is met in play: it is placed
// in a scene, or in a prefab that a scene reaches (as an instance or through a
// template field such as a spawner's vehicle or a mission's environment list).
// The few types that are engine-only or unused by design are listed below, each
// with its reason; a type placed nowhere and not listed fails the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/type_info.h"
#include "engine/world.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Gathers the component type names found in the scene JSON and compares them with the engine's
// type registry. Reach does the gathering: it walks a scene's whole JSON tree and, where a string
// names a prefab, loads that file and walks it too, adding to one shared set of types. Each test
// builds its own Reach through reach_of_every_scene. The exemption table is used in both
// directions: the first test lets its entries excuse unplaced types, and the second checks that
// the entries themselves still hold.
struct Unplaced {
    const char* type;
    const char* reason;
};
// Types that no scene places, each with why that is right.
const Unplaced unplaced_by_design[] = {
    {"Recorder", "test support: records the messages a test object receives"},
    {"HingeJoint", "made by Ragdoll for a fallen soldier's knees and elbows"},
    {"ConeTwistJoint", "made by Ragdoll for a fallen soldier's hips, shoulders and neck"},
    {"MeshCollider", "engine shape for imported meshes; the game's solids are boxes, spheres and capsules"},
    {"PointerDownHandler", "engine widget; the HUD's held buttons read their presses themselves"},
    {"ScrollRect", "engine widget; the menus page by buttons, not by scrolling"},
    {"English", "word table: the language switcher makes the one it needs on first use"},
    {"Chinese", "word table: made on first use"},
    {"Turkey", "word table: made on first use"},
    {"Russia", "word table: made on first use"},
    {"Arabic", "word table: made on first use"},
    {"Spanish", "word table: made on first use"},
    {"Vietniem", "word table: made on first use"},
    {"Indonesia", "word table: made on first use"},
    {"Japanese", "word table: made on first use"},
    {"game_data", "the stored-state singleton: made on first use, never placed"},
    {"UPoolManager", "the soldier kit's pool: a singleton made on first use; one per prefab would destroy each other"},
    {"UPoolObject", "base of the kit's pooled bullet, placed as PhysicsBullet"},
    {"AudioHandler", "plays clips only when animation or interface events call it; the kit has no such events"},
    {"camerarotate", "a desktop testing pitch control on a mouse axis; every camera it could hold is posed by a script"},
    {"simple_bullet_mover", "a weapon's golden-bullet slot holds the kill-camera bullet; this one has no kill camera"},
    {"Camera_Zoom", "a wide-angle toggle the rifle's own field of view would undo within frames"},
    {"ZoomInOut", "zoom steps that change only the turn speed; the radial slider is the game's zoom"},
    {"power_controller", "the magic power: no weapon or HUD control of the game casts it"},
    {"SlowMotion", "used only by the magic power; the golden bullet sets its own time scale"},
    {"music_value", "twin of music_senstivity_value, which the settings slider uses"},
    {"sound_value", "twin of sound_senstivity_value, which the settings slider uses"},
    {"AudioPause", "an older marker with no behaviour; AudioPause1 pauses the sound"},
    {"store", "the older immediate-mode store with armour; nothing opens it, the store panel sells the packs"},
    {"store1", "the older immediate-mode store; the store panel sells the same packs"},
    {"remote_more_games", "variant of remote_more_games_global, which the ads object carries; two would race for the link"},
    {"radio_subtitles", "added to the HUD by the radio at its first callout when the player has subtitles on"},
    {"sky_box_rotation", "the mission scene turns its sky with sky_box_rotate; both would write the same rotation"},
};

// Scans the table from the top and returns a pointer into it, or null when the type is not listed,
// so callers can use the result as a yes or no.
const Unplaced* exemption(const std::string& type) {
    for (const Unplaced& u : unplaced_by_design)
        if (type == u.type) return &u;
    return nullptr;
}

Json read_json(const fs::path& p) {
    std::ifstream in(p);
    // With exceptions turned off, malformed text or a file that cannot be opened gives a discarded
    // value instead of a throw; prefab() relies on this to report a bad file by name.
    return Json::parse(in, nullptr, false);
}

// The component types a scene uses, following every prefab it names, however deep.
class Reach {
public:
    explicit Reach(fs::path assets) : assets_(std::move(assets)) {}

    // The file name travels along as the label that a missing prefab's message starts with.
    void scene(const fs::path& file) { walk(read_json(file), file.filename().string()); }
    const std::set<std::string>& types() const { return types_; }
    const std::vector<std::string>& missing() const { return missing_; }

private:
    // Depth-first over the tree; from stays the same throughout one file and names the scene or
    // prefab being read.
    void walk(const Json& j, const std::string& from) {
        if (j.is_object()) {
            // The contains check has to come first: indexing a const object with an absent key is
            // undefined in this library.
            if (j.contains("components") && j["components"].is_array())
                for (const Json& c : j["components"])
                    if (c.is_object() && c.contains("type") && c["type"].is_string())
                        types_.insert(c["type"].get<std::string>());
            // Visits the members again, components included, because nested objects and the prefab
            // ids inside component fields are found only by this descent.
            for (const Json& v : j) walk(v, from);
        } else if (j.is_array()) {
            for (const Json& v : j) walk(v, from);
        } else if (j.is_string()) {
            const std::string s = j.get<std::string>();
            // Searching back from position 0 makes this a prefix test, and substr(7) drops the
            // prefix: "prefab:guard" becomes "guard".
            if (s.rfind("prefab:", 0) == 0) prefab(s.substr(7), from);
        }
    }

    void prefab(const std::string& id, const std::string& from) {
        // The id is marked before its file is read, so prefabs that name each other do not recurse
        // forever, and a broken one is reported once, by whichever file named it first.
        if (!seen_.insert(id).second) return;
        const fs::path file = assets_ / "prefabs" / (id + ".json");
        const Json j = read_json(file);
        if (j.is_discarded()) {
            missing_.push_back(from + " names prefab:" + id + ", which does not load");
            return;
        }
        // From here the prefab's own id is the label, so a missing nested prefab is blamed on the
        // prefab that names it.
        walk(j, id);
    }

    fs::path assets_;
    std::set<std::string> seen_;
    std::set<std::string> types_;
    std::vector<std::string> missing_;
};

Reach reach_of_every_scene() {
    const fs::path assets = eng::World::default_asset_dir();
    Reach reach(assets);
    // Looks only at files directly in the folder, not in subfolders. One Reach serves them all, so
    // a prefab shared by several scenes is walked once.
    for (const auto& e : fs::directory_iterator(assets / "scenes"))
        if (e.path().extension() == ".json") reach.scene(e.path());
    return reach;
}

TEST(PlacedTypes, EveryRegisteredComponentTypeIsPlacedWhereAPlayerMeetsItOrExemptWithAReason) {
    const Reach reach = reach_of_every_scene();
    for (const std::string& m : reach.missing()) ADD_FAILURE() << m;
    // Stops here if the scan found next to nothing; otherwise nearly every registered type would
    // be listed as unplaced and hide the real cause.
    ASSERT_GT(reach.types().size(), 50u) << "the scenes were not read";
    // Names are collected into one string so that a single failure lists them all.
    std::string unplaced;
    for (const eng::TypeInfo* t : eng::all_types())
        if (!reach.types().count(t->name) && !exemption(t->name)) unplaced += " " + t->name;
    EXPECT_TRUE(unplaced.empty()) << "component types no scene or prefab in use places:" << unplaced;
}

TEST(PlacedTypes, TheExemptionListNamesOnlyRegisteredTypesThatAreReallyUnplaced) {
    const Reach reach = reach_of_every_scene();
    for (const Unplaced& u : unplaced_by_design) {
        // Catches an entry left behind after its type was renamed or removed; the next check
        // catches one whose type has since been placed.
        EXPECT_NE(eng::find_type(u.type), nullptr) << u.type << " is exempt but no longer registered";
        EXPECT_FALSE(reach.types().count(u.type)) << u.type << " is exempt but now placed: drop it from the list";
    }
}

}  // namespace
