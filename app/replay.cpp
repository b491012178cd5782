/*
 * Moves a run's options and store values into the JSON description inside a tape, and back out
 * again. For a recording, describe_run captures them at the start and save writes the tape once
 * the run is over. For playback, load reads the tape over the options and seed_store fills a fresh
 * store. The writing and reading sides share their key names, so a key changed in one must be
 * changed in the other.
 */
#include "replay.h"

#include <fstream>
#include <iterator>

#include "engine/log.h"

namespace replay {

// Optional values are left out when not set, so their absence is recorded too: load turns a
// missing mission or campaign back into none.
nlohmann::json describe_run(const AppOptions& o, const eng::Store& store) {
    nlohmann::json run;
    run["seed"] = o.seed;
    run["fixed_dt"] = o.fixed_dt;
    run["scene"] = o.scene;
    if (o.mission) run["mission"] = *o.mission;
    run["autoplay"] = o.autoplay;
    if (o.campaign) run["campaign"] = *o.campaign;
    if (o.platform.platform) run["platform"] = eng::platform_name(*o.platform.platform);
    run["dev_build"] = o.platform.development_build;
    if (o.platform.utc_date) run["utc_date"] = eng::format_date(*o.platform.utc_date);
    run["width"] = o.width;
    run["height"] = o.height;
    nlohmann::json values = nlohmann::json::object();
    for (const std::string& key : store.keys()) {
        // Each value is wrapped under a letter for its type, as an integer 5 becomes {"i": 5}, so
        // seed_store can call the matching setter and a real that happens to be whole stays real.
        switch (store.type_of(key)) {
            case eng::Store::Type::integer: values[key] = {{"i", store.get_int(key)}}; break;
            case eng::Store::Type::real: values[key] = {{"f", store.get_float(key)}}; break;
            case eng::Store::Type::text: values[key] = {{"s", store.get_string(key)}}; break;
            case eng::Store::Type::none: break;
        }
    }
    run["store"] = std::move(values);
    return run;
}

namespace {

// A missing key or a value of the wrong type leaves into as it was, since get throws before the
// assignment. contains must be asked first because [] on a const json may not be used with an
// absent key.
template <class T>
void take(const nlohmann::json& run, const char* key, T& into) {
    if (run.contains(key)) {
        try {
            into = run[key].get<T>();
        } catch (const nlohmann::json::exception&) {
            eng::log_warning(std::string("replay: ") + key + " is not what it should be; the default is used");
        }
    }
}

}  // namespace

bool load(const std::string& file, eng::InputTape& tape, AppOptions& o, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return (error = "cannot read the replay " + file), false;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!eng::tape_from_text(text, tape, error)) return (error = "the replay " + file + " is refused: " + error), false;
    // Checked before any option is taken over, so a refused tape leaves o untouched.
    if (tape.version != MM_VERSION)
        return (error = "the replay " + file + " was recorded by version " + tape.version + " of the game; this is " +
                        MM_VERSION + ", which cannot play it back"),
               false;
    const nlohmann::json& run = tape.run;
    take(run, "seed", o.seed);
    take(run, "fixed_dt", o.fixed_dt);
    take(run, "scene", o.scene);
    take(run, "autoplay", o.autoplay);
    take(run, "width", o.width);
    take(run, "height", o.height);
    take(run, "dev_build", o.platform.development_build);
    // Unlike take, this clears the option when the tape has none, so a --mission given beside
    // --replay cannot change the run.
    o.mission = run.contains("mission") && run["mission"].is_number_integer() ? std::optional<int>(run["mission"].get<int>())
                                                                               : std::nullopt;
    o.campaign = run.contains("campaign") && run["campaign"].is_number_integer()
                     ? std::optional<int>(run["campaign"].get<int>())
                     : std::nullopt;
    if (run.contains("platform") && run["platform"].is_string())
        o.platform.platform = eng::parse_platform_name(run["platform"].get<std::string>());
    if (run.contains("utc_date") && run["utc_date"].is_string())
        o.platform.utc_date = eng::parse_date(run["utc_date"].get<std::string>());
    o.taps.clear();  // they are in the recorded input
    // --frames N stops the playback early (to look at frame N); it never runs past the recording.
    if (o.frames < 0 || o.frames > tape.frames) o.frames = tape.frames;
    return true;
}

// Keys the tape does not name are left alone, which is why the store must be a fresh one. Entries
// of an unknown form are skipped.
void seed_store(eng::Store& store, const nlohmann::json& run) {
    const nlohmann::json values = run.value("store", nlohmann::json::object());
    if (!values.is_object()) return;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const nlohmann::json& v = it.value();
        if (!v.is_object()) continue;
        if (v.contains("i") && v["i"].is_number_integer()) store.set_int(it.key(), v["i"].get<int>());
        else if (v.contains("f") && v["f"].is_number()) store.set_float(it.key(), v["f"].get<float>());
        else if (v.contains("s") && v["s"].is_string()) store.set_string(it.key(), v["s"].get<std::string>());
    }
    store.flush();
}

bool save(const std::string& file, const eng::InputTape& tape) {
    std::ofstream out(file, std::ios::binary);
    out << eng::tape_to_text(tape);
    // A failed open leaves the stream failed too, so this one test covers opening and writing.
    if (!out) {
        eng::log_error("cannot write the replay " + file);
        return false;
    }
    eng::log_info("replay written to " + file);
    return true;
}

}  // namespace replay
