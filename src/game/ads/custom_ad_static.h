// A promotion tile: every 2 seconds of game time while enabled it shows a random game of the
// publisher (its picture in `icon`, its name in `game_name`) and remembers its store id, which
// the tile's button opens. The three lists run in parallel; extra entries of a longer list are
// left out.
#pragma once
#include <string>
#include <vector>

#include "engine/asset.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace eng {
template <class T>
class Describe;
class Text;
}  // namespace eng

class custom_ad_static : public eng::Component {
public:
    static constexpr double turn_seconds = 2.0;

    static void describe(eng::Describe<custom_ad_static>& d);
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

    eng::Routine show_tile();
    void open_link();
    void open_sponsored_link();

    eng::ObjectRef icon;
    eng::Ref<eng::Text> game_name;
    std::vector<eng::AssetId> game_images;
    std::vector<std::string> game_names;
    std::vector<std::string> games_links;
    std::string pkg_id;

private:
    int game_count() const;
    void show_game(int r);
};
