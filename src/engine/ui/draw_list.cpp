/*
 * Builds the frame's draw commands in order, later ones on top. ImmediateGui gathers what game
 * code adds, while collect_ui_draw_commands walks the canvases, turns images and texts into
 * commands, and appends the immediate list and any notice. Both lists reuse slots from earlier
 * frames behind a used count, so a slot holds old content until it is reset or overwritten.
 */
#include "engine/ui/draw_list.h"

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/event_router.h"
#include "engine/ui/notice.h"
#include "engine/ui/walk.h"

namespace eng {

namespace {
// Back to a fresh command, keeping the text's buffer for reuse.
void reset(DrawCommand& c) {
    // The string is moved out before the command is replaced and put back after, since assigning a
    // fresh command would otherwise lose its buffer.
    std::string text = std::move(c.text);
    text.clear();
    c = DrawCommand{};
    c.text = std::move(text);
}
}  // namespace

DrawCommand& ImmediateGui::add(DrawCommand::Kind kind, Rect rect, Color color) {
    // Grows only when every slot is in use. Growing can move the commands, so the returned
    // reference holds only until the next add.
    if (used_ == commands_.size()) commands_.emplace_back();
    DrawCommand& c = commands_[used_++];
    reset(c);
    c.kind = kind;
    c.rect = rect;
    c.color = color;
    return c;
}

void ImmediateGui::box(Rect pixels, Color color) { add(DrawCommand::Kind::box, pixels, color); }

void ImmediateGui::image(Rect pixels, const AssetId& sprite, Color color) {
    add(DrawCommand::Kind::image, pixels, color).sprite = sprite;
}

void ImmediateGui::label(Rect pixels, std::string_view text, float font_size, Color color, Text::Alignment alignment) {
    DrawCommand& c = add(DrawCommand::Kind::text, pixels, color);
    c.text.assign(text);
    c.font_size = font_size;
    c.alignment = alignment;
}

bool ImmediateGui::button(Rect pixels, std::string_view text) {
    box(pixels, Color{0.25f, 0.25f, 0.25f, 0.85f});
    label(pixels, text);
    const Input& in = input(world_);
    // Both the start and the end must lie inside, so a finger that slides in or out does not
    // click.
    for (const Touch& t : in.touches())
        if (t.phase == TouchPhase::ended && pixels.contains(t.start_position) && pixels.contains(t.position))
            return true;
    // With mouse_as_finger() on, only the touch loop above can report a click.
    return !in.mouse_as_finger() && in.button_up(PointerButton::left) &&
           pixels.contains(in.button_press_position(PointerButton::left)) && pixels.contains(in.pointer_position());
}

ImmediateGui& immediate_gui() { return event_router().immediate(); }

Rect rect_from_top_left(float left, float top, float width, float height) {
    float screen_height = input().screen_size().y;
    // On a screen 800 high, top 10 and height 50 give a bottom edge of 740.
    return {left, screen_height - top - height, width, height};
}

namespace {

class CommandWriter {
public:
    explicit CommandWriter(std::vector<DrawCommand>& out) : out_(out) {}
    // Drops what a longer earlier frame left over: 40 old commands and 30 written leave 30. Until
    // the writer is destroyed, out may still end in old commands.
    ~CommandWriter() { out_.resize(used_); }
    // The slot comes back as it was last used, so the caller must reset or overwrite it whole.
    DrawCommand& next() {
        if (used_ == out_.size()) out_.emplace_back();
        return out_[used_++];
    }

private:
    std::vector<DrawCommand>& out_;
    std::size_t used_ = 0;
};

Color tinted(Color c, Color tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }

void write_image(DrawCommand& c, const Image& image, Rect rect, const Button* button) {
    reset(c);
    c.kind = image.sprite.empty() ? DrawCommand::Kind::box : DrawCommand::Kind::image;
    c.rect = rect;
    c.color = button ? tinted(image.color, button->tint()) : image.color;
    c.sprite = image.sprite;
    c.fill_method = image.fill_method;
    c.fill_origin = image.fill_origin;
    c.fill_clockwise = image.fill_clockwise;
    c.fill_amount = image.fill_amount;
}

// The label as laid out in its rectangle: its lines joined by "\n" at the fitted size.
void write_text(DrawCommand& c, const Text& text, const UiSpace& space) {
    reset(c);
    c.kind = DrawCommand::Kind::text;
    c.rect = space.screen_rect();
    c.color = text.color;
    // The font size follows the vertical scale, and abs keeps it positive when the space is
    // flipped. The layout may shrink it further, so the command takes its size from the layout,
    // not from the text.
    const TextLayout& layout = text.layout({c.rect.width, c.rect.height}, text.font_size * std::abs(space.scale.y));
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        if (i) c.text += '\n';
        c.text += layout.lines[i];
    }
    c.font_size = layout.font_size;
    c.alignment = text.shown_alignment();
}

}  // namespace

void collect_ui_draw_commands(World& w, std::vector<DrawCommand>& out) {
    // Kept between calls so the canvas list does not have to be allocated each frame.
    static thread_local std::vector<Canvas*> canvases;
    CommandWriter writer(out);
    walk_ui(w, canvases, [&](GameObject& o, const UiSpace& space, const Canvas&) {
        // Found in a pass of its own because an Image may come before the Button among the
        // components. A disabled Button gives no tint, and of several enabled ones the last is
        // used.
        const Button* button = nullptr;
        for (int i = 0; i < o.component_count(); ++i)
            if (auto* b = component_cast<Button>(&o.component_at(i)); b && b->enabled()) button = b;
        for (int i = 0; i < o.component_count(); ++i) {
            Component& c = o.component_at(i);
            if (!c.enabled()) continue;
            if (auto* image = component_cast<Image>(&c)) write_image(writer.next(), *image, space.screen_rect(), button);
            else if (auto* text = component_cast<Text>(&c)) write_text(writer.next(), *text, space);
        }
    });
    // Whole commands are copied, which replaces everything in the reused slot. The immediate list
    // itself is not emptied here.
    for (const DrawCommand& c : event_router(w).immediate().commands()) writer.next() = c;
    if (const Notices* n = w.system<Notices>(); n && !n->current().empty()) {
        n->draw_box(writer.next());
        n->draw_label(writer.next());
    }
}

}  // namespace eng
