// The page mounts the data folder on IndexedDB (web/shell.html); after a commit it is written out
// there. One sync at a time: a commit during a sync asks for one more when it is done.
#include <emscripten.h>

#include "engine/platform/store_sync.h"

namespace eng {

void store_file_committed() {
    EM_ASM({
        const sync = Module.storeSync || (Module.storeSync = { running: false, again: false });
        if (sync.running) { sync.again = true; return; }
        const run = function () {
            sync.running = true;
            sync.again = false;
            FS.syncfs(false, function (err) {
                sync.running = false;
                if (err) console.warn('marksman: cannot write the store to IndexedDB: ' + err);
                if (sync.again) run();
                else if (Module.onStoreSynced) Module.onStoreSynced();
            });
        };
        run();
    });
}

}  // namespace eng
