// The layer table file: keys are layer numbers in plain decimal, 0..31; anything else is
// refused with one error line and changes no layer.
#include "engine/layers.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/world.h"

namespace {

TEST(LayerTable, KeysArePlainLayerNumbers) {
    struct Case {
        const char* key;
        int layer;  // -1: refused
    };
    for (const Case& c : {Case{"0", 0}, Case{"9", 9}, Case{"31", 31}, Case{"07", 7}, Case{"5abc", -1},
                          Case{"32", -1}, Case{"-1", -1}, Case{"+5", -1}, Case{" 5", -1}, Case{"5 ", -1},
                          Case{"", -1}, Case{"0x5", -1}, Case{"100", -1}, Case{"1e1", -1}}) {
        SCOPED_TRACE(std::string("key '") + c.key + "'");
        EXPECT_EQ(eng::layer_number(c.key), c.layer);
    }

    const std::string before = eng::layer_name(5);
    eng::LogCapture capture;
    eng::load_layer_text(R"({"5abc": "Bogus", "30": "Thirty"})", "layers.json");
    EXPECT_EQ(eng::layer_name(5), before) << "\"5abc\" is not layer 5";
    EXPECT_EQ(eng::layer_name(30), "Thirty");
    EXPECT_EQ(capture.count(eng::LogLevel::error), 1);
    EXPECT_TRUE(capture.contains("layers.json: /5abc: expected a layer number 0..31 with a name"));
    eng::set_layer_name(30, "");
    eng::load_layer_table(eng::World::default_asset_dir() / "config" / "layers.json");
}

}  // namespace
