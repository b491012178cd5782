/*
 * Paints the engine's list of 2D draw commands over the frame, in list order. draw turns each
 * command into textured quads through quad, runs or text, which add to vertices_ and quads_, and
 * flush_quads uploads and draws them at the end. Large sprites are split by their alpha so that
 * solid parts skip blending; opaque_areas reports those same parts, and the solid panels, to a
 * caller. blend_next_ carries the blending choice to the next quad, and blending_ mirrors the GL
 * state during draw. init must succeed before any drawing.
 */
#include "render/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "render/gl.h"
#include "render/png.h"
#include "render/sprite_cells.h"

namespace render {
namespace {

// Maps pixels to clip space, so 0 goes to -1 and u_screen to 1, with y upwards. v_local carries
// the pixel position on for the radial fill's angle.
const char* ui_vs = R"(
layout(location = 0) in vec2 a_position;  // pixels from the bottom-left
layout(location = 1) in vec2 a_uv;
uniform vec2 u_screen;
out vec2 v_uv;
out vec2 v_local;
void main() {
    v_uv = a_uv;
    v_local = a_position;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Plain quads: the texture times the colour, nothing else, which a software GL draws on its fastest path.
const char* flat_fs = R"(
in vec2 v_uv;
uniform sampler2D u_texture;
uniform vec4 u_color;
out vec4 frag;
void main() {
    frag = texture(u_texture, v_uv) * u_color;
}
)";

// Radial fill: a pixel shows when its angle from the fill origin, going the fill's way,
// lies within fill_amount of a full turn.
const char* radial_fs = R"(
in vec2 v_uv;
in vec2 v_local;
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform vec2 u_center;
uniform float u_amount;
uniform float u_start;      // radians, 0 = right, counter-clockwise positive
uniform float u_direction;  // -1 clockwise, 1 counter-clockwise
out vec4 frag;
void main() {
    vec2 d = v_local - u_center;
    float a = atan(d.y, d.x) - u_start;
    a = mod(a * u_direction, 6.2831853);
    if (a > u_amount * 6.2831853) discard;
    frag = texture(u_texture, v_uv) * u_color;
}
)";

// Expects tightly packed RGBA with the bottom row first. No mipmaps are made, so the minifying
// filter has to be one that doesn't need them.
unsigned make_texture(const std::uint8_t* rgba, int w, int h) {
    unsigned t = 0;
    gl::GenTextures(1, &t);
    gl::BindTexture(GL_TEXTURE_2D, t);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return t;
}

// Radial origins as the usual editors number them: 0 bottom, 1 right, 2 top, 3 left.
float radial_start(int origin) {
    // Angles as the radial shader takes them, 0 pointing right and counter-clockwise positive. A
    // number not listed starts at the bottom, like 0. From the top (2), clockwise by 0.25, the
    // point straight right has (0 - pi/2) * -1 = pi/2, just the limit, so the upper right quarter
    // shows.
    const float half_pi = 1.5707963f;
    switch (origin) {
        case 1: return 0.0f;
        case 2: return half_pi;
        case 3: return 2 * half_pi;
        default: return -half_pi;
    }
}

// Sprites are cut into cells of this many texels a side, and cut only when drawn at least this many
// pixels a side: below that the extra quads cost more than the blending they save.
constexpr int sprite_cell_texels = 8;
constexpr float cut_sprite_pixels = 128.0f;

}  // namespace

namespace {
// A box, or an image without a sprite: one colour over its rectangle (blended only when see-through).
bool plain(const eng::DrawCommand& c) {
    // A radial fill leaves holes in its rectangle; horizontal and vertical fills only make it
    // smaller, so they still count as one solid colour.
    return (c.kind == eng::DrawCommand::Kind::box || (c.kind == eng::DrawCommand::Kind::image && c.sprite.empty())) &&
           c.fill_method != eng::Image::FillMethod::radial360;
}
}  // namespace

// Stricter than plain: a partial fill doesn't cover the whole rectangle, so nothing may be taken
// as hidden behind it.
bool opaque_panel(const eng::DrawCommand& c) {
    return plain(c) && c.fill_method == eng::Image::FillMethod::none && c.color.a >= 1.0f;
}

bool covers_screen(const eng::DrawCommand& c, int width, int height) {
    return opaque_panel(c) && c.rect.x <= 0.0f &&
           c.rect.y <= 0.0f && c.rect.x + c.rect.width >= static_cast<float>(width) &&
           c.rect.y + c.rect.height >= static_cast<float>(height);
}

std::optional<std::size_t> last_screen_cover(const std::vector<eng::DrawCommand>& commands, int width, int height) {
    // Searched from the end, as later commands lie on top. Everything before the index found is
    // hidden, so draw can start there and turn that panel into a clear.
    for (std::size_t i = commands.size(); i-- > 0;)
        if (covers_screen(commands[i], width, height)) return i;
    return std::nullopt;
}

bool UiRenderer::init(const std::filesystem::path& asset_dir, std::string& error) {
    asset_dir_ = asset_dir;
    if (!flat_.build(ui_vs, flat_fs, error) || !radial_.build(ui_vs, radial_fs, error)) return false;
    gl::GenVertexArrays(1, &vao_);
    gl::BindVertexArray(vao_);
    gl::GenBuffers(1, &vbo_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Room for one quad of 6 vertices with 4 floats (x y u v). flush_quads gives the buffer its
    // real size for each frame; the attribute layout set here stays in the vertex array.
    gl::BufferData(GL_ARRAY_BUFFER, 6 * 4 * sizeof(float), nullptr, GL_DYNAMIC_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
    gl::BindVertexArray(0);
    // Quads without a picture sample this one white texel, so the colour alone comes out and the
    // same shader serves them.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = make_texture(white, 1, 1);
    std::string text_error;
    // Missing fonts don't fail init; text is skipped and the rest of the interface still draws.
    text_ok_ = text_.init(asset_dir / "fonts" / "fonts.json", text_error);
    if (!text_ok_) eng::log_error("text: " + text_error + "; texts are not drawn");
    else eng::set_text_measure(&measure_);
    return true;
}

void UiRenderer::release() {
    // Taken back before the fonts close, so that the engine's layout no longer measures through
    // text_.
    if (text_ok_) eng::set_text_measure(nullptr);
    text_.release();
    for (auto& [k, s] : sprites_)
        if (s.texture) gl::DeleteTextures(1, &s.texture);
    sprites_.clear();
    flat_.release();
    radial_.release();
}

// Loads a sprite on first use, so a GL context must be current. A file that can't be read is
// stored with texture 0, which logs the warning once and lets quad fall back to white.
const UiRenderer::Sprite& UiRenderer::sprite(const eng::AssetId& id) {
    auto it = sprites_.find(id.path);
    if (it != sprites_.end()) return it->second;
    Sprite s;
    std::vector<std::uint8_t> rgba;
    if (read_png(asset_dir_ / "textures" / (id.path + ".png"), rgba, s.width, s.height)) {
        // Images are stored top row first; textures start at the bottom.
        std::vector<std::uint8_t> flipped(rgba.size());
        std::size_t row = static_cast<std::size_t>(s.width) * 4;
        for (int y = 0; y < s.height; ++y)
            std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                        flipped.begin() + static_cast<std::ptrdiff_t>((s.height - 1 - y) * row));
        s.texture = make_texture(flipped.data(), s.width, s.height);
        // Classified after the flip, so a run's y counts from the bottom like the texture
        // coordinates and screen rectangles.
        const std::vector<CellRun> runs = drawn_runs(classify_cells(flipped.data(), s.width, s.height, sprite_cell_texels));
        // One mixed run over the picture gains nothing from cutting; empty runs send it down the
        // path of a single quad.
        const bool whole_mixed = runs.size() == 1 && runs[0].cover == CellCover::mixed;
        if (!whole_mixed) s.runs = runs;
    } else {
        eng::log_warning("sprite " + id.str() + " not found; drawn as its colour");
    }
    return sprites_.emplace(id.path, s).first->second;
}

// Adds one quad to this frame's lists without drawing it. A straight fill trims the rectangle and
// uv by the same share, so the picture is cut off instead of squeezed; a radial fill keeps the
// rectangle and leaves the cutting to the shader.
void UiRenderer::quad(eng::Rect r, eng::Color c, unsigned texture, const eng::DrawCommand* fill, eng::Vec4 uv) {
    using FM = eng::Image::FillMethod;
    bool radial = false;
    if (fill && fill->fill_method != FM::none) {
        float a = std::clamp(fill->fill_amount, 0.0f, 1.0f);
        if (a <= 0.0f) return;
        if (fill->fill_method == FM::horizontal) {
            float w = r.width * a;
            // Origin 1 keeps the far end. At 200 wide with amount 0.25, w is 50: from the right x
            // moves by 150 and uv runs 0.75 to 1; from the left uv runs 0 to 0.25.
            if (fill->fill_origin == 1) r.x += r.width - w, uv.x += (uv.z - uv.x) * (1 - a);
            else uv.z = uv.x + (uv.z - uv.x) * a;
            r.width = w;
        } else if (fill->fill_method == FM::vertical) {
            float h = r.height * a;
            if (fill->fill_origin == 1) r.y += r.height - h, uv.y += (uv.w - uv.y) * (1 - a);
            else uv.w = uv.y + (uv.w - uv.y) * a;
            r.height = h;
        } else {
            radial = true;
        }
    }
    // Two triangles sharing a diagonal, 6 vertices for each entry of quads_; flush_quads counts on
    // that ratio to find a quad's vertices.
    vertices_.insert(vertices_.end(), {r.x, r.y, uv.x, uv.y, r.x + r.width, r.y, uv.z, uv.y, r.x + r.width,
                                       r.y + r.height, uv.z, uv.w, r.x, r.y, uv.x, uv.y, r.x + r.width, r.y + r.height,
                                       uv.z, uv.w, r.x, r.y + r.height, uv.x, uv.w});
    Quad q;
    q.texture = texture ? texture : white_;
    q.color = c;
    // Whoever calls quad must have set blend_next_ for it.
    q.blend = blend_next_;
    q.radial = radial;
    if (radial) {
        // In the same pixel coordinates as v_local, so the shader can subtract the two.
        q.center = r.center();
        q.amount = fill->fill_amount;
        q.start = radial_start(fill->fill_origin);
        q.direction = fill->fill_clockwise ? -1.0f : 1.0f;
    }
    quads_.push_back(q);
}

// Gives the sprite when the command should be drawn by its runs, otherwise null. A tint below full
// alpha would make the opaque cells see-through, and runs span the whole picture, so a partial
// fill can't use them. May load the sprite.
const UiRenderer::Sprite* UiRenderer::cut_sprite(const eng::DrawCommand& c) {
    if (c.kind != eng::DrawCommand::Kind::image || c.sprite.empty() || c.fill_method != eng::Image::FillMethod::none ||
        c.color.a < 1.0f || c.rect.width < cut_sprite_pixels || c.rect.height < cut_sprite_pixels)
        return nullptr;
    const Sprite& s = sprite(c.sprite);
    return s.texture && !s.runs.empty() ? &s : nullptr;
}

// The sprite's drawn runs as quads of their own: the opaque ones unblended, the clear ones not at all.
void UiRenderer::runs(const eng::DrawCommand& c, const Sprite& s) {
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    for (const CellRun& run : s.runs) {
        // Texels to shares of the picture, then to its place on screen: in a sprite 64 wide, a run
        // from 16 to 48 has uv 0.25 to 0.75; drawn 256 wide at x = 100 it starts at 164 and is 128
        // wide.
        const eng::Vec4 uv{static_cast<float>(run.x0) / w, static_cast<float>(run.y0) / h,
                           static_cast<float>(run.x1) / w, static_cast<float>(run.y1) / h};
        const eng::Rect r{c.rect.x + uv.x * c.rect.width, c.rect.y + uv.y * c.rect.height,
                          (uv.z - uv.x) * c.rect.width, (uv.w - uv.y) * c.rect.height};
        // Set for each run, since one sprite mixes both kinds.
        blend_next_ = run.cover != CellCover::opaque;
        quad(r, c.color, s.texture, nullptr, uv);
    }
}

// Appends to out without clearing it. Going through opaque_panel and cut_sprite keeps the areas in
// step with what draw paints solid; cut_sprite can load a texture, so this too needs the GL
// context.
void UiRenderer::opaque_areas(const std::vector<eng::DrawCommand>& commands, std::vector<eng::Rect>& out) {
    for (const eng::DrawCommand& c : commands) {
        if (opaque_panel(c)) {
            out.push_back(c.rect);
            continue;
        }
        const Sprite* s = cut_sprite(c);
        if (!s) continue;
        const float w = static_cast<float>(s->width), h = static_cast<float>(s->height);
        for (const CellRun& run : s->runs) {
            if (run.cover != CellCover::opaque) break;  // opaque runs come first
            out.push_back({c.rect.x + static_cast<float>(run.x0) / w * c.rect.width,
                           c.rect.y + static_cast<float>(run.y0) / h * c.rect.height,
                           static_cast<float>(run.x1 - run.x0) / w * c.rect.width,
                           static_cast<float>(run.y1 - run.y0) / h * c.rect.height});
        }
    }
}

// All quads of the frame go up in one buffer before the first is drawn: rewriting a buffer that an earlier
// draw of the same frame reads makes a software GL finish that draw first, once per quad. Neighbouring quads
// of one state (texture, colour, blending) go in one draw.
void UiRenderer::flush_quads() {
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                   GL_STREAM_DRAW);
    const Shader* current = nullptr;
    // Radial quads never join, as their centre and fill are uniforms of their own.
    const auto same = [](const Quad& a, const Quad& b) {
        return !a.radial && !b.radial && a.texture == b.texture && a.blend == b.blend && a.color.r == b.color.r &&
               a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
    };
    for (std::size_t i = 0, next = 0; i < quads_.size(); i = next) {
        const Quad& q = quads_[i];
        // Only direct neighbours are joined, so the painting order of the commands stays as it
        // was.
        next = i + 1;
        while (next < quads_.size() && same(q, quads_[next])) ++next;
        const Shader& shader = q.radial ? radial_ : flat_;
        // u_color is set again for each batch, while u_screen and u_texture were set by draw for
        // both programs.
        if (current != &shader) {
            shader.use();
            current = &shader;
        }
        set_blending(q.blend);
        gl::Uniform4f(shader.location("u_color"), q.color.r, q.color.g, q.color.b, q.color.a);
        if (q.radial) {
            gl::Uniform2f(shader.location("u_center"), q.center.x, q.center.y);
            gl::Uniform1f(shader.location("u_amount"), q.amount);
            gl::Uniform1f(shader.location("u_start"), q.start);
            gl::Uniform1f(shader.location("u_direction"), q.direction);
        }
        gl::BindTexture(GL_TEXTURE_2D, q.texture);
        // Quad i starts at vertex 6 * i: a batch of quads 2 to 4 draws 18 vertices from vertex 12.
        gl::DrawArrays(GL_TRIANGLES, static_cast<GLint>(6 * i), static_cast<GLsizei>(6 * (next - i)));
    }
}

// The lines of a label stacked from the top of their block, the block placed by the
// alignment's row and each line by its column.
void UiRenderer::text(const eng::DrawCommand& c) {
    if (!text_ok_ || c.text.empty()) return;
    const int px = text_pixel_size(c.font_size);
    const float line_height = static_cast<float>(text_.line_skip(px));
    // The alignment counts through a 3 x 3 grid by rows from the top left: 5 is column 2 and row
    // 1, the right side at middle height.
    const int column = static_cast<int>(c.alignment) % 3, row = static_cast<int>(c.alignment) / 3;
    const float block = line_height * static_cast<float>(1 + std::count(c.text.begin(), c.text.end(), '\n'));
    // y grows upwards, so top is the block's upper edge. In the middle row, a rectangle at y =
    // 100, 60 high, with two lines of 20 gives 100 + (60 + 40) / 2 = 150, leaving 10 above and
    // below.
    const float top = row == 0 ? c.rect.y + c.rect.height
                    : row == 1 ? c.rect.y + (c.rect.height + block) / 2
                               : c.rect.y + block;
    std::size_t start = 0;
    // The <= lets a trailing newline yield one last empty line, in step with the count in block;
    // after the last line start is size + 1 and the loop ends.
    for (int i = 0; start <= c.text.size(); ++i) {
        std::size_t end = std::min(c.text.find('\n', start), c.text.size());
        line_.assign(c.text, start, end - start);
        start = end + 1;
        const TextTexture& t = text_.get(line_, px, c.color);
        // An empty line has no texture but still takes its place, because i goes on counting.
        if (!t.texture) continue;
        const float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
        const float x = c.rect.x + (column == 0 ? 0 : column == 1 ? (c.rect.width - w) / 2 : c.rect.width - w);
        // Centres the texture in its line's slot: with top 150, lines of 20 and a texture 16 high,
        // the first line lies from 132 to 148.
        const float y = top - line_height * static_cast<float>(i) - (line_height + h) / 2;
        // Text pixels come top row first: flip the v coordinate.
        quad({std::round(x), std::round(y), w, h}, c.color, t.texture, nullptr, {0, 1, 1, 0});
    }
}

// Skips the GL call when nothing changes, which is right only while every switch inside draw goes
// through here.
void UiRenderer::set_blending(bool on) {
    if (on == blending_) return;
    if (on) gl::Enable(GL_BLEND);
    else gl::Disable(GL_BLEND);
    blending_ = on;
}

void UiRenderer::draw(const std::vector<eng::DrawCommand>& commands, std::size_t first, int width, int height) {
    // The GL state left by other drawing is unknown, so blending is forced off once to make
    // blending_ true to it.
    gl::Disable(GL_BLEND);
    blending_ = false;
    width_ = width;
    height_ = height;
    gl::Disable(GL_DEPTH_TEST);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // A panel over the whole window is a clear in its colour: much cheaper than painting it.
    if (first < commands.size() && covers_screen(commands[first], width, height)) {
        const eng::Color c = commands[first].color;
        gl::ClearColor(c.r, c.g, c.b, 1.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT);
        // Back to opaque black, so that a later clear doesn't pick up the panel's colour.
        gl::ClearColor(0, 0, 0, 1);
        ++first;
    }
    // Uniforms belong to a program, so both get the screen size and texture unit before
    // flush_quads switches between them.
    for (const Shader* shader : {&flat_, &radial_}) {
        shader->use();
        gl::Uniform2f(shader->location("u_screen"), static_cast<float>(width), static_cast<float>(height));
        gl::Uniform1i(shader->location("u_texture"), 0);
    }
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindVertexArray(vao_);
    vertices_.clear();
    quads_.clear();
    for (std::size_t i = first; i < commands.size(); ++i) {
        const eng::DrawCommand& c = commands[i];
        // Fully transparent commands add nothing, so they are dropped before a sprite or text is
        // loaded for them.
        if (c.color.a <= 0.0f) continue;
        // Opaque plain boxes need no blending, which costs a read of every pixel they cover.
        blend_next_ = !(plain(c) && c.color.a >= 1.0f);
        switch (c.kind) {
            case eng::DrawCommand::Kind::box: quad(c.rect, c.color, 0, &c, {0, 0, 1, 1}); break;
            case eng::DrawCommand::Kind::image:
                if (const Sprite* s = cut_sprite(c)) runs(c, *s);
                else quad(c.rect, c.color, c.sprite.empty() ? 0 : sprite(c.sprite).texture, &c, {0, 0, 1, 1});
                break;
            case eng::DrawCommand::Kind::text: text(c); break;
        }
    }
    // Nothing has been painted before this except a possible clear; the vertex array must still be
    // bound here.
    flush_quads();
    gl::BindVertexArray(0);
    // Leaves blending off and the depth test on for whatever is drawn next.
    set_blending(false);
    gl::Enable(GL_DEPTH_TEST);
}

}  // namespace render
