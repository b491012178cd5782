// Network helpers for tests that talk to a local server.
#pragma once

namespace test {

// A port on 127.0.0.1 that nothing listens on (0 if none could be found).
int closed_port();

}  // namespace test
