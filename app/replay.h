// Recording a run (--record, and a failed bot run beside its statistics) and playing one
// back (--replay): what was played and the store it started on go into the tape with the
// input, so the replay, deterministic headless, ends with the same statistics.
#pragma once
#include <string>

#include "engine/input/input_tape.h"
#include "engine/platform/store.h"
#include "options.h"

namespace replay {

// The run's options that shape play, and every key of the store as it starts.
nlohmann::json describe_run(const AppOptions& options, const eng::Store& store);
// Reads a tape for this version of the game and takes its run's options into `options`
// (keeping where the statistics and the screenshot go); false with the reason otherwise.
bool load(const std::string& file, eng::InputTape& tape, AppOptions& options, std::string& error);
// Writes the keys a tape's run started with into a fresh store.
void seed_store(eng::Store& store, const nlohmann::json& run);
bool save(const std::string& file, const eng::InputTape& tape);

}  // namespace replay
