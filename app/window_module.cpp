// run_windowed for a binary built with the window module (MM_WINDOW_MODULE): the window,
// OpenGL and sound code, and their libraries, are opened here only when a window is asked
// for, from beside the binary (the build tree) or from lib/marksman (the installed tree).
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "windowed.h"

namespace {

std::filesystem::path own_folder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path(".") : exe.parent_path();
}

using Entry = int (*)(const AppOptions*, eng::InputTape*);

Entry open_window_module(std::string& tried) {
    const std::filesystem::path here = own_folder();
    const std::vector<std::filesystem::path> places = {here / window_module_file,
                                                       here / MM_WINDOW_MODULE_FROM_BIN / window_module_file};
    for (const std::filesystem::path& p : places) {
        std::error_code ec;
        if (!std::filesystem::exists(p, ec)) {
            tried += "\n  " + p.string() + ": not there";
            continue;
        }
        void* module = dlopen(p.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            tried += "\n  " + p.string() + ": " + dlerror();
            continue;
        }
        if (void* entry = dlsym(module, window_module_entry)) return reinterpret_cast<Entry>(entry);
        tried += "\n  " + p.string() + ": no " + window_module_entry;
        dlclose(module);
    }
    return nullptr;
}

}  // namespace

int run_windowed(const AppOptions& options, std::unique_ptr<eng::InputTape> tape) {
    std::string tried;
    const Entry run = open_window_module(tried);
    if (!run) {
        std::fprintf(stderr, "marksman: cannot open the window module (--headless runs without it):%s\n", tried.c_str());
        return 69;
    }
    return run(&options, tape.release());
}
