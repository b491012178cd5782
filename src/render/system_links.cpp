/*
 * Passes an address to SDL to open; why is written only on failure.
 */
#include "render/system_links.h"

#include <SDL2/SDL.h>

#include "engine/log.h"

namespace render {

bool open_with_system(const std::string& url, std::string& why) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    why = SDL_GetError();
    return false;
}

}  // namespace render
