// Reads arbitrary bytes as the user's settings file over the shipped game.json, then as
// environment text: loading and every typed getter must never crash, whatever the bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log.h"
#include "engine/platform/settings.h"
#include "engine/world.h"

namespace fs = std::filesystem;

namespace {

// A folder of this process for the settings file, removed when the fuzzer exits.
struct FuzzDir {
    fs::path path = fs::temp_directory_path() / ("mm_settings_fuzz_" + std::to_string(getpid()));
    ~FuzzDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const fs::path& fuzz_dir() {
    static const FuzzDir dir;
    return dir.path;
}

void read_everything(const eng::Settings& s, const std::string& extra_key) {
    for (const std::string& key : {std::string("geo_url"), std::string("web_timeout_s"),
                                   std::string("web_max_body_bytes"), std::string("ads.banner_id"),
                                   std::string("a.b.c"), extra_key}) {
        (void)s.has(key);
        (void)s.get_string(key, "d");
        (void)s.get_int(key, 1);
        (void)s.get_float(key, 0.5f);
        (void)s.get_bool(key, true);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::set_log_echo(false);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::error_code ec;
    fs::create_directories(fuzz_dir(), ec);
    std::ofstream(fuzz_dir() / "settings.json", std::ios::binary | std::ios::trunc) << bytes;

    eng::Settings s;
    s.load(eng::World::default_asset_dir(), fuzz_dir(), {{"MARKSMAN_GEO_URL", bytes}, {"MARKSMAN_" + bytes, bytes}});
    read_everything(s, bytes.substr(0, 64));

    eng::Settings direct;
    direct.merge_text(bytes, "fuzz");
    direct.merge_text(bytes, "fuzz again");
    read_everything(direct, bytes.substr(0, 64));
    return 0;
}
