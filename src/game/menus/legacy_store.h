// The two older stores drawn in code with the immediate-mode interface: packs
// of medic kits and air strikes from price and pack-size lists, and (in
// `store`) an armour item. Nothing in the current screens opens them; they are
// kept for scenes that still carry them (open_store / close_store by name).
#pragma once
#include <string>
#include <vector>

#include "engine/asset.h"
#include "engine/component.h"
#include "engine/math.h"
#include "game/state/stored_keys.h"

namespace eng {
template <class T>
class Describe;
struct Rect;
}  // namespace eng

class pack_store : public eng::Component {
public:
    static void describe(eng::Describe<pack_store>& d);
    void update() override;

    void open_store() { is_open = true; }
    void close_store() { is_open = false; }
    // Time scale 1 and the mission again (through the HUD).
    void start_play();

    bool is_open = false;
    // Rectangles from the top-left of the screen: x, y, width, height in pixels.
    eng::Vec4 window{340.0f, 150.0f, 600.0f, 500.0f};
    eng::AssetId background;  // none: a plain box
    std::vector<int> medic_prices{50, 120, 200};
    std::vector<int> medic_packs{1, 3, 5};
    std::vector<int> air_strike_prices{80, 200, 350};
    std::vector<int> air_strike_packs{1, 3, 5};

protected:
    // Draws one row of packs; true when one was bought.
    bool pack_row(const char* caption, const keys::IntKey& key, const std::vector<int>& prices,
                  const std::vector<int>& packs, float top);
    virtual void extra_rows(float top) {}
    eng::Rect row_rect(float left, float top, float width) const;
    bool pay(int price);
};

class store : public pack_store {
public:
    static void describe(eng::Describe<store>& d);

    int armour_price = 300;

protected:
    void extra_rows(float top) override;
};
