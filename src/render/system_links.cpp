#include "render/system_links.h"

#include <SDL2/SDL.h>

#include "engine/log.h"

namespace render {

bool open_with_system(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    eng::log_warning(std::string("the system could not open the link: ") + SDL_GetError());
    return false;
}

}  // namespace render
