// Anchored rectangles and canvas scaling.
#include "ui_fixture.h"

#include "engine/scene_loader.h"

using eng::Rect;
using eng::Vec2;
using uitest::UiTest;

namespace {

// Compares within 0.001, since scaled rectangles carry rounding errors; the text names the table
// row that failed.
void expect_rect(const Rect& got, const Rect& want, const std::string& what = "") {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

}  // namespace

TEST_F(UiTest, AnchoredRectanglesInTheirParent) {
    struct Case {
        const char* what;
        Vec2 anchor_min, anchor_max, pivot, anchored, size_delta;
        Rect want;
    };
    const Rect parent{100, 50, 400, 200};
    // The size is the anchored span plus size_delta, and the pivot is the point held in place.
    // First row: the anchor is at x = 100 + 0.5 * 400 = 300, moved by 10, less half the width of
    // 100, which gives 260. Last row: the span is 300 to 500, so the width is 200 - 40 = 160; the
    // pivot point is 300 + 0.25 * 200 = 350, and 350 - 0.25 * 160 = 310.
    const Case cases[] = {
        {"centre point, centre pivot", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, -5}, {100, 50}, {260, 120, 100, 50}},
        {"top-right point, corner pivot", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 30}, {445, 215, 50, 30}},
        {"bottom-left point, corner pivot", {0, 0}, {0, 0}, {0, 0}, {20, 10}, {60, 40}, {120, 60, 60, 40}},
        {"stretched with a margin", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}, {110, 60, 380, 180}},
        {"stretched, moved", {0, 0}, {1, 1}, {0, 0}, {15, 5}, {0, 0}, {115, 55, 400, 200}},
        {"bottom strip", {0, 0}, {1, 0}, {.5f, 0}, {0, 10}, {0, 40}, {100, 60, 400, 40}},
        {"right half, pivot off-centre", {.5f, 0}, {1, 1}, {.25f, .75f}, {0, 0}, {-40, 0}, {310, 50, 160, 200}},
    };
    // One node serves all rows because each row sets all five fields. The parent rectangle is
    // passed to rect_in, so the node's place under the root does not matter.
    eng::GameObject& o = node("n", root, {});
    auto& rt = *o.get_component<eng::RectTransform>();
    for (const Case& c : cases) {
        rt.anchor_min = c.anchor_min;
        rt.anchor_max = c.anchor_max;
        rt.pivot = c.pivot;
        rt.anchored_position = c.anchored;
        rt.size_delta = c.size_delta;
        expect_rect(rt.rect_in(parent), c.want, c.what);
    }
}

TEST_F(UiTest, NestedRectanglesLandOnScreenThroughTheirParents) {
    eng::GameObject& panel = w.create_object("Panel", &root);
    auto& p = panel.add_component<eng::RectTransform>();
    p.anchor_min = {0, 0};
    p.anchor_max = {1, 1};
    p.size_delta = {-200, -100};  // 100 and 50 in from each edge
    eng::GameObject& holder = w.create_object("Holder", &panel);  // no RectTransform: fills the panel
    eng::GameObject& corner = w.create_object("Corner", &holder);
    auto& c = corner.add_component<eng::RectTransform>();
    c.anchor_min = c.anchor_max = c.pivot = {1, 1};
    c.size_delta = {80, 40};
    expect_rect(p.screen_rect(), {100, 50, 1080, 700});
    // The panel's top-right corner is at (1180, 750); taking off 80 by 40 gives (1100, 710). The
    // holder passes the panel's rectangle on unchanged.
    expect_rect(c.screen_rect(), {1100, 710, 80, 40});
    expect_rect(eng::ui_space_of(holder).screen_rect(), {100, 50, 1080, 700});

    // The size becomes 160 by 20 while the corner at (1180, 750) stays put, so x is 1180 - 160 and
    // y is 750 - 20.
    corner.transform().set_local_scale({2, 0.5f, 1});  // about its pivot, the top-right corner
    expect_rect(c.screen_rect(), {1020, 730, 160, 20});
    // Scales multiply down the tree: the corner's 160 by 20 is halved to 80 by 10 and hangs from
    // the shrunken panel's top-right corner at (910, 575).
    panel.transform().set_local_scale({0.5f, 0.5f, 1});  // about the panel's centre (640, 400)
    expect_rect(p.screen_rect(), {370, 225, 540, 350});
    expect_rect(c.screen_rect(), {370 + 540 - 80, 225 + 350 - 10, 80, 10});
}

TEST(CanvasScale, FitsTheReferenceResolutionByWidthHeightOrBoth) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    };
    // Match 0 takes the width ratio and 1 the height ratio; between them the blend is geometric,
    // not linear. At 2560x1440 the ratios are 2 and 1.8, and 0.5 gives sqrt(3.6), about 1.897, not
    // 1.9. When both ratios agree, as at 640x400, match changes nothing.
    const Case cases[] = {
        {{1280, 800}, 0.0f, 1.0f},    {{1280, 800}, 1.0f, 1.0f},  {{1920, 1200}, 0.0f, 1.5f},
        {{2560, 1440}, 0.0f, 2.0f},   {{2560, 1440}, 1.0f, 1.8f}, {{2560, 1440}, 0.5f, std::sqrt(2.0f * 1.8f)},
        {{640, 400}, 0.3f, 0.5f},     {{800, 1280}, 1.0f, 1.6f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(eng::Canvas::scale_for(c.screen, {1280, 800}, c.match), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST_F(UiTest, CanvasScalesRectanglesToTheScreen) {
    auto& canvas = *root.get_component<eng::Canvas>();
    eng::GameObject& badge = w.create_object("Badge", &root);
    auto& b = badge.add_component<eng::RectTransform>();
    b.anchor_min = b.anchor_max = b.pivot = {1, 1};  // top-right corner
    b.anchored_position = {-20, -20};
    b.size_delta = {100, 50};

    EXPECT_FLOAT_EQ(canvas.scale(), 1.0f);
    expect_rect(b.screen_rect(), {1160, 730, 100, 50});

    eng::input(w).set_screen_size(1920, 1080);  // wider than 16:10; matched on width
    EXPECT_FLOAT_EQ(canvas.scale(), 1.5f);
    EXPECT_EQ(canvas.size(), Vec2(1280, 720));
    // Margin and size both grow by 1.5: 20 becomes 30, and 100 by 50 becomes 150 by 75.
    // canvas_rect below stays in unscaled canvas units, measured against 1280x720.
    expect_rect(b.screen_rect(), {1920 - 30 - 150, 1080 - 30 - 75, 150, 75});
    expect_rect(b.canvas_rect(), {1280 - 20 - 100, 720 - 20 - 50, 100, 50});

    // The height now decides, 1080 / 800 = 1.35. The new value shows without a frame in between.
    canvas.match_width_or_height = 1.0f;
    EXPECT_FLOAT_EQ(canvas.scale(), 1.35f);

    // The reference resolution plays no part in this mode. The factor of 2 applies directly, so
    // the margin is 40 pixels and the badge 200 by 100.
    canvas.scale_mode = eng::Canvas::ScaleMode::constant_pixel_size;
    canvas.scale_factor = 2.0f;
    expect_rect(b.screen_rect(), {1920 - 40 - 200, 1080 - 40 - 100, 200, 100});
}

TEST_F(UiTest, ABadReferenceResolutionFallsBackWithOneWarning) {
    // A zero width cannot serve as the base of a width ratio. Only the bad field falls back to
    // 1280x800; the sort order beside it is kept, and the prefab still loads.
    eng::PrefabRef prefab = eng::parse_prefab(w, R"({"name": "UI", "components": [
        {"type": "Canvas", "fields": {"reference_resolution": [0, 800], "sort_order": 3}}]})", "test", "ui");
    ASSERT_TRUE(prefab);
    eng::GameObject* o = w.instantiate(prefab);
    auto* c = o->get_component<eng::Canvas>();
    EXPECT_EQ(c->reference_resolution, Vec2(1280, 800));
    EXPECT_EQ(c->sort_order, 3);
    // Parsing and instantiating together must give one warning, not one each.
    EXPECT_EQ(runner.log().count_containing("reference resolution must be positive"), 1);
}
