#include "engine/platform/store_sync.h"

namespace eng {

// The file system is the disk: a commit is already where it belongs.
void store_file_committed() {}

}  // namespace eng
