// What the interface draws this frame as a flat list of commands in screen pixels,
// for the renderer and for tests; and the immediate-mode list game code adds to.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset.h"
#include "engine/math.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect.h"

namespace eng {

class World;

// The list holds the canvases in draw order, then the immediate-mode list on top.
// The immediate-mode list takes boxes, images and labels that game code adds during
// the frame (older screens drawn in code); it is emptied at the start of every frame.
struct DrawCommand {
    enum class Kind : std::uint8_t { box, image, text };
    Kind kind = Kind::box;
    Rect rect;                  // pixels from the bottom-left
    Color color = colors::white;
    AssetId sprite;             // images
    Image::FillMethod fill_method = Image::FillMethod::none;
    int fill_origin = 0;
    bool fill_clockwise = true;
    float fill_amount = 1.0f;
    std::string text;           // labels: lines as laid out, separated by "\n"
    float font_size = 0.0f;     // pixels, after shrinking to fit
    Text::Alignment alignment = Text::Alignment::middle_center;
};

class ImmediateGui {
public:
    explicit ImmediateGui(World& w) : world_(w) {}

    void box(Rect pixels, Color color);
    void image(Rect pixels, const AssetId& sprite, Color color = colors::white);
    void label(Rect pixels, std::string_view text, float font_size = 14.0f, Color color = colors::white,
               Text::Alignment alignment = Text::Alignment::middle_center);
    // Draws a box with a centred label; true in the frame a finger (or the left mouse
    // button) that went down inside the rectangle comes up inside it.
    bool button(Rect pixels, std::string_view label);

    std::span<const DrawCommand> commands() const { return {commands_.data(), used_}; }
    void clear() { used_ = 0; }

private:
    DrawCommand& add(DrawCommand::Kind kind, Rect rect, Color color);
    World& world_;
    std::vector<DrawCommand> commands_;  // kept between frames so their strings are reused
    std::size_t used_ = 0;
};

// The current world's immediate-mode list.
ImmediateGui& immediate_gui();
inline void imgui_box(Rect pixels, Color color) { immediate_gui().box(pixels, color); }
inline void imgui_image(Rect pixels, const AssetId& sprite, Color color = colors::white) {
    immediate_gui().image(pixels, sprite, color);
}
inline void imgui_label(Rect pixels, std::string_view text, float font_size = 14.0f, Color color = colors::white) {
    immediate_gui().label(pixels, text, font_size, color);
}
inline bool imgui_button(Rect pixels, std::string_view label) { return immediate_gui().button(pixels, label); }

// A rectangle given from the top-left corner of the screen (y down), as older
// screen code measures, turned into pixels from the bottom-left.
Rect rect_from_top_left(float left, float top, float width, float height);

// Everything to draw this frame: canvases, then the immediate-mode list, then a notice (notice.h).
void collect_ui_draw_commands(World& w, std::vector<DrawCommand>& out);

}  // namespace eng
