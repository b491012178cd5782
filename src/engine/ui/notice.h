// One-off messages to the player: a line shown on top of every screen for a few seconds of
// real time (so it shows while play is paused) and written to the log once. The engine's own
// notice says when progress is not being saved, the first time the store stops saving.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

#include "engine/ui/draw_list.h"
#include "engine/world.h"

namespace eng {

// The text the player sees, once per run, when the store cannot write its file.
inline constexpr std::string_view kNotSavingNotice =
    "Progress is not being saved: the game cannot write to its data folder.";

class Notices : public System {
public:
    static constexpr double kShownSeconds = 8.0;
    explicit Notices(World& w) : world_(w) {}

    // Shows the text now (after the ones still showing) and logs it as a warning.
    void show(std::string_view text, double seconds = kShownSeconds);
    // The line on screen this frame; empty when none.
    std::string_view current() const;
    void end_frame() override;  // expires old lines; notices a store that stopped saving

    // The current line as two draw commands, a box and then its label, on top of the interface.
    void draw_box(DrawCommand& out) const;
    void draw_label(DrawCommand& out) const;

private:
    struct Line {
        std::string text;
        double seconds = 0.0;
        double shown_at = -1.0;  // real time when it came on screen
    };
    Rect screen_rect() const;
    World& world_;
    std::vector<Line> lines_;
    bool told_not_saving_ = false;
};

Notices& notices(World& w);
inline void show_notice(std::string_view text) { notices(world()).show(text); }

}  // namespace eng
