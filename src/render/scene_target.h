// Where the 3D pass draws and what it may skip. SceneTarget: the window's own framebuffer at full scale, else
// an offscreen colour texture and depth buffer at a fraction of the window's size, stretched over the window
// afterwards (the interface is then drawn on top at full size). PanelMask: the interface's large opaque
// areas (panels, solid parts of big sprites) written into the depth buffer at the near plane, so the scene's pixels under them are never shaded.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/draw_list.h"
#include "render/shader.h"

namespace render {

class SceneTarget {
public:
    bool init(std::string& error);
    void release();
    // Binds and clears the target of a width x height window at `scale`; returns the scale it draws at
    // (1 at full size, and from then on when no offscreen framebuffer can be made, said once).
    float begin(int width, int height, float scale);
    // Stretches a scaled pass over the window with the given unit quad (-1..1); nothing at full size.
    void end(int width, int height, unsigned quad_vao);

private:
    void free_buffers();
    Shader present_;
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool active_ = false, failed_ = false;
};

class PanelMask {
public:
    bool init(std::string& error);
    void release();
    // The interface's opaque areas (window pixels) of this frame for a width x height window whose scene
    // draws at `scale`.
    void prepare(const std::vector<eng::Rect>& areas, int width, int height, float scale);
    // Writes the panels' depth into the bound framebuffer (after each depth clear).
    void draw() const;

private:
    Shader shader_;
    unsigned vao_ = 0, vbo_ = 0;
    std::vector<float> vertices_;
};

}  // namespace render
