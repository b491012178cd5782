// After the store has committed to its file: nothing more on a desktop; in a browser the data
// folder lives in IndexedDB and is written out to it (store_sync.browser.cpp).
#pragma once

namespace eng {

void store_file_committed();

}  // namespace eng
