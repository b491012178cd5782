// The game's own rotating promotion banner: once opened ("on_btn_banner") it shows its pictures
// in turn, one every 5 seconds of real time, so it also turns in paused screens, until it is
// closed ("close_btn_banner"). It tags its object "custom_banner_timer" whenever enabled.
#pragma once
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace eng {
template <class T>
class Describe;
}

class custom_banner_timer : public eng::Component {
public:
    static constexpr double turn_seconds = 5.0;

    static void describe(eng::Describe<custom_banner_timer>& d);
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

    void on_btn_banner();
    void close_btn_banner();
    void disable_all();
    void disable_it();
    void more_game_pressed_1();
    void open_link(std::string pkg_id);
    eng::Routine rotate();

    std::vector<eng::ObjectRef> banners;
    int counter = 0;

    bool rotating() const { return rotating_; }

private:
    void stop_rotation();
    bool rotating_ = false;
};
