/*
 * Draws the 3D scene into a smaller offscreen buffer and masks the pixels the interface will
 * cover. SceneTarget::begin picks the framebuffer for the pass, and end does its work only if that
 * begin chose the offscreen one. PanelMask::prepare turns the frame's opaque areas into triangles,
 * which draw can then write after each depth clear of that frame. Every method that creates, uses
 * or frees GL objects needs the GL context to be current.
 */
#include "render/scene_target.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "render/gl.h"
#include "render/ui_renderer.h"

namespace render {
namespace {

// The scaled 3D pass stretched over the window: one texture read a pixel, no depth, no blending, which a
// software GL draws on its fast path (a framebuffer blit is several times dearer there).
const char* present_vs = R"(
layout(location = 0) in vec2 a_position;
out vec2 v_uv;
void main() {
    v_uv = a_position * 0.5 + 0.5;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

const char* present_fs = R"(
in vec2 v_uv;
uniform sampler2D u_scene;
out vec4 frag;
void main() {
    frag = texture(u_scene, v_uv);
}
)";

// Depth only, at the near plane, under the interface's opaque panels.
const char* mask_vs = R"(
layout(location = 0) in vec2 a_position;
void main() {
    gl_Position = vec4(a_position, -1.0, 1.0);
}
)";

// The colour written here never lands, since PanelMask::draw turns colour writes off; only the
// quad's depth counts.
const char* mask_fs = R"(
out vec4 frag;
void main() {
    frag = vec4(0.0);
}
)";

}  // namespace

bool SceneTarget::init(std::string& error) { return present_.build(present_vs, present_fs, error); }

void SceneTarget::release() {
    free_buffers();
    present_.release();
}

// Zeroing the names makes a second call harmless, and makes the next scaled begin allocate again.
void SceneTarget::free_buffers() {
    if (framebuffer_) gl::DeleteFramebuffers(1, &framebuffer_);
    if (color_) gl::DeleteTextures(1, &color_);
    if (depth_) gl::DeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

// A return of 1 leaves the GL bindings, viewport and buffer contents alone, except after a failed
// setup, which ends with framebuffer 0 bound.
float SceneTarget::begin(int width, int height, float scale) {
    active_ = false;
    if (failed_) return 1.0f;
    // Rounds to the nearest pixel and never below 1: a 1280x720 window at 0.75 gives 960x540.
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    if (w >= width && h >= height) return 1.0f;
    // The buffers are kept from frame to frame and rebuilt only when the rounded size changes,
    // through the window or the scale.
    if (w != width_ || h != height_ || !framebuffer_) {
        free_buffers();
        gl::GenFramebuffers(1, &framebuffer_);
        gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        gl::GenTextures(1, &color_);
        gl::BindTexture(GL_TEXTURE_2D, color_);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        gl::GenRenderbuffers(1, &depth_);
        gl::BindRenderbuffer(GL_RENDERBUFFER, depth_);
        gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        width_ = w;
        height_ = h;
        // Nothing resets failed_, so later calls leave at the top and the warning is not repeated.
        if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            eng::log_warning("the scaled 3D pass has no framebuffer; drawn at full size");
            failed_ = true;
            free_buffers();
            gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
            return 1.0f;
        }
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl::Viewport(0, 0, w, h);
    // A clear obeys the colour and depth write masks, so both must be on by now; PanelMask::draw
    // turns colour writes back on for this reason too.
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    active_ = true;
    return scale;
}

// The quad must hold six vertices with their positions at attribute 0.
void SceneTarget::end(int width, int height, unsigned quad_vao) {
    if (!active_) return;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::Viewport(0, 0, width, height);
    // With the depth test off, the quad can't be rejected by depth left in the window's buffer,
    // nor does it write any of its own.
    gl::Disable(GL_DEPTH_TEST);
    present_.use();
    gl::Uniform1i(present_.location("u_scene"), 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, color_);
    gl::BindVertexArray(quad_vao);
    gl::DrawArrays(GL_TRIANGLES, 0, 6);
    gl::BindVertexArray(0);
    gl::Enable(GL_DEPTH_TEST);
    active_ = false;
}

bool PanelMask::init(std::string& error) {
    if (!shader_.build(mask_vs, mask_fs, error)) return false;
    // The vertex array remembers vbo_ as the source of attribute 0, so draw binds only vao_. The
    // buffer gets its storage later, in prepare.
    gl::GenVertexArrays(1, &vao_);
    gl::BindVertexArray(vao_);
    gl::GenBuffers(1, &vbo_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    gl::BindVertexArray(0);
    return true;
}

void PanelMask::release() {
    gl::DeleteBuffers(1, &vbo_);
    gl::DeleteVertexArrays(1, &vao_);
    vbo_ = vao_ = 0;
    shader_.release();
}

// Areas of at least 32x32 pixels, in clip space. Each is pulled in by a pixel of the scaled pass, so no pixel
// that shows beside an area (or blends into one when stretched) is left out.
void PanelMask::prepare(const std::vector<eng::Rect>& areas, int width, int height, float scale) {
    vertices_.clear();
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // At scale 0.5 a scaled pixel spans two window pixels, so the inset is 3; at full scale it is
    // 2. The scale must be above zero.
    const float inset = 1.0f + 1.0f / scale;
    for (const eng::Rect& a : areas) {
        // Compares the surface, not each side, before clipping to the window: 16x64 is kept, 100x8
        // is skipped.
        if (a.width * a.height < 32.0f * 32.0f) continue;
        const float x0 = std::max(a.x, 0.0f) + inset, y0 = std::max(a.y, 0.0f) + inset;
        const float x1 = std::min(a.x + a.width, w) - inset, y1 = std::min(a.y + a.height, h) - inset;
        // What the inset uses up is dropped: an area 6 pixels wide at scale 0.5 has nothing left.
        if (x1 <= x0 || y1 <= y0) continue;
        // Maps 0..w to -1..1, so x0 = 320 in a 1280 wide window gives -0.5. The y axis isn't
        // flipped: areas are measured from the bottom up.
        const float l = x0 / w * 2 - 1, r = x1 / w * 2 - 1, b = y0 / h * 2 - 1, t = y1 / h * 2 - 1;
        vertices_.insert(vertices_.end(), {l, b, r, b, r, t, l, b, r, t, l, t});
    }
    if (vertices_.empty()) return;
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                   vertices_.data(), GL_STREAM_DRAW);
}

// GL_ALWAYS lets the panels overwrite any depth already there. Depth is written only while the
// depth test is enabled, so the caller must have it on. Afterwards the depth function is set to
// GL_LEQUAL, whatever it was before.
void PanelMask::draw() const {
    if (vertices_.empty()) return;
    gl::ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    gl::DepthFunc(GL_ALWAYS);
    shader_.use();
    gl::BindVertexArray(vao_);
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / 2));
    gl::BindVertexArray(0);
    gl::DepthFunc(GL_LEQUAL);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

}  // namespace render
