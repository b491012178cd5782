// Opens arbitrary bytes as a store file: reads, a write and a flush must never crash,
// whatever the file holds (broken files are set aside, bad rows skipped).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log.h"
#include "engine/platform/store.h"

namespace fs = std::filesystem;

namespace {

// On a memory file system when there is one: the store's syncs then cost nothing, and the
// target runs thousands of inputs a second instead of tens.
const fs::path& fuzz_dir() {
    static const fs::path dir = (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                                ("mm_store_fuzz_" + std::to_string(getpid()));
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::set_log_echo(false);
    std::error_code ec;
    fs::remove_all(fuzz_dir(), ec);
    fs::create_directories(fuzz_dir(), ec);
    const fs::path file = fuzz_dir() / "store.db";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));

    {
        auto store = eng::Store::open(file);
        (void)store->has_key("score");
        (void)store->get_int("score", -1);
        (void)store->get_float("volume", 0.5f);
        (void)store->get_string("name", "none");
        store->set_int("score", store->get_int("score") + 1);
        store->flush();
    }
    fs::remove_all(fuzz_dir(), ec);
    return 0;
}
