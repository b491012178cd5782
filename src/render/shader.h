// Shader programs from GLSL bodies that compile as OpenGL 3.3 core and as
// OpenGL ES 3.0: the version line and precision are added here.
#pragma once
#include <string>

namespace render {

class Shader {
public:
    bool build(const char* vertex_body, const char* fragment_body, std::string& error);
    void release();
    void use() const;
    int location(const char* uniform) const;
    unsigned id() const { return program_; }

private:
    unsigned program_ = 0;
};

}  // namespace render
