// One running game per data folder: an exclusive lock on the folder's "marksman.lock", held
// while the FolderLock lives. The OS drops it when the process ends, however it ends, so a
// killed game never leaves its folder locked; a second game on the same folder is refused.
#pragma once
#include <filesystem>
#include <string>

namespace eng {

class FolderLock {
public:
    enum class Result {
        held,         // this process holds the folder
        taken,        // another running process holds it
        unavailable,  // no lock could be made (a read-only folder); nothing is held
    };
    static constexpr const char* kFileName = "marksman.lock";

    FolderLock() = default;
    FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() { release(); }

    // Takes the folder (creating it when missing) without waiting. `why` says what went wrong
    // for taken (with the holder's process id when it left one) and unavailable.
    Result lock(const std::filesystem::path& folder, std::string& why);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace eng
