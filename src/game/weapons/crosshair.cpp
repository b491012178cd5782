/*
 * Draws four bars around the screen centre, at a gap that widens with input and narrows without
 * it. update moves and clamps the gap, late_update reads it to place the bars, and both wait until
 * the object that awake switched off is activated again.
 */
#include "game/weapons/crosshair.h"

#include "engine/describe.h"
#include "engine/input/input.h"
#include "engine/ui/draw_list.h"

void spreading::describe(eng::DescribeStruct<spreading>& d) {
    d.field("spread", &spreading::spread);
    d.field("maxSpread", &spreading::maxSpread);
    d.field("minSpread", &spreading::minSpread);
    d.field("spreadPerSecond", &spreading::spreadPerSecond);
    d.field("decreasePerSecond", &spreading::decreasePerSecond);
}

void Crosshair::describe(eng::Describe<Crosshair>& d) {
    d.field("drawCrosshair", &Crosshair::drawCrosshair);
    d.field("crosshairColor", &Crosshair::crosshairColor);
    d.field("width", &Crosshair::width);
    d.field("height", &Crosshair::height);
    d.field("spread", &Crosshair::spread);
}

void Crosshair::awake() { game_object().set_active(false); }

void Crosshair::update() {
    eng::Input& in = eng::input();
    const float dt = eng::delta_time();
    // The factor 5 multiplies the set rate: a spreadPerSecond of 10 widens the gap by 50 per
    // second.
    if (in.button_held(eng::PointerButton::left) || in.key_held(eng::Key::w)) spread.spread += spread.spreadPerSecond * dt * 5.0f;
    else spread.spread -= spread.decreasePerSecond * dt * 5.0f;
    // With both limits left at 0 the gap stays 0.
    spread.spread = eng::clamp(spread.spread, spread.minSpread, spread.maxSpread);
}

void Crosshair::late_update() {
    if (!drawCrosshair) return;
    const eng::Input& in = eng::input();
    const eng::Vec2 c{static_cast<float>(in.screen_width() / 2), static_cast<float>(in.screen_height() / 2)};
    const float s = spread.spread;
    // height is the length of a bar and width its thickness, so the side bars swap them; at a gap
    // of 10 and a height of 20 the right bar covers 10 to 30 from the centre.
    eng::imgui_box({c.x - width / 2, c.y + s, width, height}, crosshairColor);           // above
    eng::imgui_box({c.x - width / 2, c.y - s - height, width, height}, crosshairColor);  // below
    eng::imgui_box({c.x + s, c.y - width / 2, height, width}, crosshairColor);           // right
    eng::imgui_box({c.x - s - height, c.y - width / 2, height, width}, crosshairColor);  // left
}

void Collimator::start() { game_object().set_active(false); }

MM_COMPONENT(Crosshair)
MM_COMPONENT(Collimator)
