// Links the game opens on a desktop: a checked address is handed to the system's browser
// (or store) through SDL. Installed as the platform's link handler by the windowed app.
#pragma once
#include <string>

namespace render {

// True when the system took the link; a failure is logged with SDL's reason.
bool open_with_system(const std::string& url, std::string& why);

}  // namespace render
