// Draws the interface on top of the scene: the flat list of UI draw commands
// (boxes, sprites with horizontal, vertical or radial fill, texts) in screen
// pixels, with sprites from assets/textures and text from TextRenderer. While it
// has fonts, its glyph metrics are the ones the engine lays labels out with.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/draw_list.h"
#include "render/shader.h"
#include "render/sprite_cells.h"
#include "render/text.h"

namespace render {

// True when the command paints its whole rectangle in one opaque colour (nothing under it shows).
bool opaque_panel(const eng::DrawCommand& c);
// True when the command paints the whole width x height window in one opaque colour.
bool covers_screen(const eng::DrawCommand& c, int width, int height);
// The last command that paints the whole width x height window opaque (a plain box or image without a
// sprite, alpha 1, no fill): what comes before it, the scene included, cannot show.
std::optional<std::size_t> last_screen_cover(const std::vector<eng::DrawCommand>& commands, int width, int height);

class UiRenderer {
public:
    bool init(const std::filesystem::path& asset_dir, std::string& error);
    void release();
    // Draws the commands from `first` on; wholly transparent ones are skipped.
    void draw(const std::vector<eng::DrawCommand>& commands, std::size_t first, int width, int height);
    // Where the commands paint opaque, in window pixels: the opaque panels and the solid areas of large
    // sprites. Nothing of the scene under them shows.
    void opaque_areas(const std::vector<eng::DrawCommand>& commands, std::vector<eng::Rect>& out);

private:
    struct Sprite {
        unsigned texture = 0;
        int width = 0, height = 0;
        std::vector<CellRun> runs;  // the drawn areas, opaque first; empty when the picture is all mixed
    };
    const Sprite& sprite(const eng::AssetId& id);
    // The sprite's runs apply: a large picture drawn whole in its own colours at full opacity.
    const Sprite* cut_sprite(const eng::DrawCommand& c);
    void runs(const eng::DrawCommand& c, const Sprite& s);
    void quad(eng::Rect r, eng::Color c, unsigned texture, const eng::DrawCommand* fill, eng::Vec4 uv);
    void text(const eng::DrawCommand& c);
    void set_blending(bool on);

    std::filesystem::path asset_dir_;
    Shader flat_, radial_;  // plain quads; radial fills
    // One quad of the frame: its six vertices at 6 * index in vertices_, and its state.
    struct Quad {
        unsigned texture = 0;
        eng::Color color;
        bool blend = true, radial = false;
        eng::Vec2 center{0.0f};
        float amount = 1.0f, start = 0.0f, direction = -1.0f;
    };
    void flush_quads();
    std::vector<float> vertices_;
    std::vector<Quad> quads_;
    bool blend_next_ = true;
    unsigned vao_ = 0, vbo_ = 0, white_ = 0;
    int width_ = 0, height_ = 0;
    TextRenderer text_;
    TtfTextMeasure measure_{text_};
    bool text_ok_ = false;
    bool blending_ = false;
    std::string line_;  // one line of a label, reused
    std::unordered_map<std::string, Sprite> sprites_;
};

}  // namespace render
