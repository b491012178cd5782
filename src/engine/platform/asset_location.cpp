#include "engine/platform/asset_location.h"

#include <system_error>

namespace eng {

bool holds_assets(const std::filesystem::path& dir) {
    std::error_code ec;
    return !dir.empty() && std::filesystem::is_regular_file(dir / "config" / "game.json", ec);
}

// An explicit folder is taken as given (a wrong one then fails loudly where it is read).
std::filesystem::path locate_assets(const AssetSearch& s) {
    if (!s.from_environment.empty()) return s.from_environment;
    if (!s.binary_dir.empty()) {
        for (const std::filesystem::path& dir : {s.binary_dir / "assets", s.binary_dir / ".." / "share" / "marksman" / "assets"})
            if (holds_assets(dir)) return dir.lexically_normal();
    }
    return s.source_tree;
}

std::filesystem::path running_binary_dir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace eng
