// The data folder lock: one holder at a time, and a holder that is killed lets go of it.
#include "engine/platform/folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace fs = std::filesystem;
using eng::FolderLock;

namespace {

// mkdtemp replaces the XXXXXX inside the string's own buffer, so name holds the real folder
// afterwards. Tests get a child of it and therefore clean up with parent_path().
fs::path fresh_folder() {
    std::string name = (fs::temp_directory_path() / "mm_lock_XXXXXX").string();
    EXPECT_NE(mkdtemp(name.data()), nullptr);
    return fs::path(name) / "data";  // not there yet: the lock makes it
}

TEST(FolderLock, OneHolderAtATime) {
    const fs::path folder = fresh_folder();
    std::string why;
    // Both locks live in one process, so the lock has to exclude other objects as well as other
    // processes.
    FolderLock first, second;
    ASSERT_EQ(first.lock(folder, why), FolderLock::Result::held) << why;
    EXPECT_TRUE(fs::exists(folder / FolderLock::kFileName));
    EXPECT_EQ(second.lock(folder, why), FolderLock::Result::taken);
    EXPECT_NE(why.find(std::to_string(getpid())), std::string::npos) << "names the holder: " << why;
    EXPECT_FALSE(second.held());
    first.release();
    EXPECT_EQ(second.lock(folder, why), FolderLock::Result::held) << why;
    fs::remove_all(folder.parent_path());
}

TEST(FolderLock, AKilledHolderLetsGo) {
    const fs::path folder = fresh_folder();
    // The pipe makes the parent wait until the child has tried the lock; the byte says whether it
    // got it.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string why;
        FolderLock lock;
        const char ok = lock.lock(folder, why) == FolderLock::Result::held ? 1 : 0;
        if (write(ready[1], &ok, 1) != 1) _exit(2);
        // Sleeps with the lock held until the signal comes. The child leaves through _exit so that
        // it never runs on into the rest of the test program.
        pause();
        _exit(0);
    }
    // With the parent's write end closed, the read below returns 0 if the child dies early, where
    // it would otherwise block forever.
    close(ready[1]);
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 1);
    std::string why;
    FolderLock lock;
    EXPECT_EQ(lock.lock(folder, why), FolderLock::Result::taken);
    EXPECT_NE(why.find(std::to_string(child)), std::string::npos) << why;
    kill(child, SIGKILL);
    int status = 0;
    // Waiting for the child's end comes before locking again, since kill returns before the
    // process is necessarily gone.
    waitpid(child, &status, 0);
    EXPECT_EQ(lock.lock(folder, why), FolderLock::Result::held) << why;
    close(ready[0]);
    fs::remove_all(folder.parent_path());
}

}  // namespace
