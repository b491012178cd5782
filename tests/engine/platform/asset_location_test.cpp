// Where an installed or unpacked game finds its assets: the explicit folder first, then
// beside the binary, then the installed share folder, then the tree it was built from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/asset_location.h"

namespace {

namespace fs = std::filesystem;

// A scratch install tree under the temp folder. Its name can repeat between runs, so the
// constructor also clears what an aborted run left behind. Create it inside a running test,
// because current_test_info() is null elsewhere, and keep one alive at a time per test, as two
// would share the folder.
struct Layout {
    fs::path root = fs::temp_directory_path() / ("mm_assets_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                 "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Layout() { fs::remove_all(root); }
    ~Layout() { fs::remove_all(root); }
    fs::path assets_at(const fs::path& dir) {
        fs::create_directories(root / dir / "config");
        std::ofstream(root / dir / "config" / "game.json") << "{}";
        return root / dir;
    }
};

TEST(AssetLocation, TheFirstFolderThatHoldsTheAssetsWins) {
    struct Case {
        const char* name;
        const char* env;
        bool beside, installed;
        const char* expect;  // relative to the layout's root, or "source"
    };
    // Each row takes away the best remaining candidate, so the order of preference shows. The
    // folder in the first row is not created by the test: an explicit folder is returned without
    // being looked for.
    const Case cases[] = {
        {"the environment names a folder", "/somewhere/assets", true, true, "/somewhere/assets"},
        {"beside the binary", "", true, true, "bin/assets"},
        {"installed under share", "", false, true, "share/marksman/assets"},
        {"neither: the source tree", "", false, false, "source"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout l;
        fs::create_directories(l.root / "bin");
        if (c.beside) l.assets_at("bin/assets");
        if (c.installed) l.assets_at("share/marksman/assets");
        const fs::path found = eng::locate_assets({c.env, l.root / "bin", "/src/tree/assets"});
        const std::string expect = c.expect;
        if (expect == "source") EXPECT_EQ(found, fs::path("/src/tree/assets"));
        else if (expect[0] == '/') EXPECT_EQ(found, fs::path(expect));
        else EXPECT_EQ(found, (l.root / expect).lexically_normal());
    }
}

TEST(AssetLocation, AFolderWithoutTheGamesSettingsIsNotTaken) {
    Layout l;
    fs::create_directories(l.root / "bin" / "assets" / "config");  // no game.json
    EXPECT_FALSE(eng::holds_assets(l.root / "bin" / "assets"));
    EXPECT_EQ(eng::locate_assets({"", l.root / "bin", "/src/tree/assets"}), fs::path("/src/tree/assets"));
    // An empty binary folder is accepted too and leads to the source tree.
    EXPECT_EQ(eng::locate_assets({"", "", "/src/tree/assets"}), fs::path("/src/tree/assets"));
}

}  // namespace
