// Scene loading: by name, in the background with activation held back, and
// reloads; plus prefab loading and instantiation.
#include <algorithm>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/platform/store.h"
#include "engine/scene_loader.h"
#include "engine/text_util.h"
#include "engine/world.h"

namespace eng {
namespace {
// Names end up in paths below the asset folder, so a leading slash and ".." are refused, and only
// letters, digits, '_', '-', '/' and spaces pass. "weapons/player_bullet" passes;
// "weapons/bullet.json" fails on its dot, since callers add the extension themselves.
bool valid_asset_name(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/' || c == ' '))
            return false;
    return true;
}
}  // namespace

// The cache key is the id without its "prefab:" mark, so both spellings share one entry. Refusals
// are cached as null too: a bad id or file is tried once, and later calls return null straight
// from the cache.
PrefabRef World::load_prefab(std::string_view id) {
    if (id.substr(0, 7) == "prefab:") id = id.substr(7);
    if (auto it = prefab_cache_.find(id); it != prefab_cache_.end()) return it->second;
    std::string key(id);
    if (!valid_asset_name(id)) {
        log_error("prefab id \"" + key + "\" is not a path inside the asset folder");
        prefab_cache_[key] = nullptr;
        return nullptr;
    }
    prefab_cache_[key] = nullptr;  // a prefab that contains itself finds nothing
    World* previous = current_world();
    set_current_world(this);
    PrefabRef p = read_prefab_file(*this, asset_dir_ / "prefabs" / (key + ".json"), key);
    // With no world current before the call, this one stays current afterwards instead of leaving
    // none.
    set_current_world(previous ? previous : this);
    prefab_cache_[key] = p;
    return p;
}

GameObject* World::instantiate(const PrefabRef& prefab, GameObject* parent) {
    if (!prefab) {
        log_warning("instantiate: no prefab given");
        return nullptr;
    }
    return instantiate_at(prefab, parent, nullptr, nullptr);
}

GameObject* World::instantiate(const PrefabRef& prefab, Vec3 position, Quat rotation, GameObject* parent) {
    if (!prefab) {
        log_warning("instantiate: no prefab given");
        return nullptr;
    }
    return instantiate_at(prefab, parent, &position, &rotation);
}

// Within a frame the name only waits for finish_scene_loads, and a second call replaces the first.
// Outside a frame the load runs before this returns. An empty name loads nothing, because empty
// means that none is pending.
void World::load_scene(std::string_view name) {
    pending_scene_ = name;
    if (!in_frame_) finish_scene_loads();
}

// Nothing is read here: finish_scene_loads moves the queued operation along. The caller shares
// ownership, so its state stays readable after it has left the queue.
std::shared_ptr<AsyncLoad> World::load_scene_async(std::string_view name) {
    auto op = std::make_shared<AsyncLoad>();
    op->scene_ = name;
    async_loads_.push_back(op);
    return op;
}

namespace {
// The prefabs a scene file names ("prefab:path"), each once, in the order they first appear.
std::vector<std::string> named_prefabs(std::string_view text) {
    std::vector<std::string> out;
    // The opening quote is part of the mark, so only strings that begin with "prefab:" match. The
    // text is scanned unparsed, and ids that valid_asset_name refuses are passed over.
    constexpr std::string_view mark = "\"prefab:";
    for (std::size_t at = text.find(mark); at != std::string_view::npos; at = text.find(mark, at + 1)) {
        const std::size_t start = at + mark.size();
        const std::size_t end = text.find('"', start);
        if (end == std::string_view::npos) break;
        std::string id(text.substr(start, end - start));
        if (valid_asset_name(id) && std::find(out.begin(), out.end(), id) == out.end()) out.push_back(std::move(id));
    }
    return out;
}

// An unreadable size counts as 0, which affects only progress and the frame budget, not whether
// the file gets loaded.
std::size_t size_of(const std::filesystem::path& file) {
    std::error_code ec;
    const auto n = std::filesystem::file_size(file, ec);
    return ec ? 0 : static_cast<std::size_t>(n);
}
}  // namespace

// Each pass of the loop does one step: read the scene text, then load one prefab per pass, then
// parse. The first step runs whatever its size, and more follow while the budget lasts: with
// bytes_per_frame 1000 and steps of 600 bytes, two steps run, since 600 is below 1000 and 1200 is
// not. Returns false once the load has failed.
bool World::advance_async_load(AsyncLoad& op) {
    const std::filesystem::path file = asset_dir_ / "scenes" / (op.scene_ + ".json");
    std::size_t spent = 0;
    while (!op.failed_ && !op.data_ && (spent == 0 || spent < op.bytes_per_frame)) {
        std::size_t bytes = 0;
        if (!op.read_) {
            if (!valid_asset_name(op.scene_)) {
                log_error("scene name \"" + op.scene_ + "\" is not a scene of this game");
                op.failed_ = true;
                break;
            }
            if (!read_text_file(file, op.text_)) {
                log_error("scene " + op.scene_ + ": cannot read " + file.string());
                op.failed_ = true;
                break;
            }
            op.read_ = true;
            bytes = op.text_.size();
            for (std::string& id : named_prefabs(op.text_)) {
                if (prefab_cache_.find(id) != prefab_cache_.end()) continue;  // loaded before: no step
                op.prefab_bytes_.push_back(size_of(asset_dir_ / "prefabs" / (id + ".json")));
                op.prefabs_.push_back(std::move(id));
            }
            // The text counts twice, once for reading and once for parsing. A 1000-byte scene
            // naming uncached prefabs of 300 and 700 bytes totals 3000 bytes in 4 steps, so the
            // share is a third after the read.
            op.bytes_total_ = 2 * bytes;
            for (std::size_t b : op.prefab_bytes_) op.bytes_total_ += b;
            op.steps_total_ = 2 + static_cast<int>(op.prefabs_.size());
        } else if (op.next_prefab_ < op.prefabs_.size()) {
            const std::size_t i = op.next_prefab_++;
            load_prefab(op.prefabs_[i]);  // cached for the parse; a refusal is logged and the parse says so
            bytes = op.prefab_bytes_[i];
        } else {
            World* previous = current_world();
            set_current_world(this);
            op.data_ = parse_scene(*this, op.text_, file.string(), op.scene_);
            set_current_world(previous ? previous : this);
            op.failed_ = !op.data_;
            // The size is taken before the next line drops the text, which is of no use once
            // parsed.
            bytes = op.text_.size();
            op.text_ = std::string();
        }
        // An empty step still costs one byte; otherwise spent would stay 0 and the loop would run
        // on past its budget.
        spent += std::max<std::size_t>(bytes, 1);
        op.bytes_done_ += bytes;
        ++op.steps_done_;
        const float share = op.bytes_total_ ? static_cast<float>(op.bytes_done_) / op.bytes_total_ : 0.0f;
        // Full "prepared" is reported only once the parsed data exists; until then the share is
        // capped at 0.99 of it.
        op.progress_ = op.data_ ? AsyncLoad::prepared : std::min(share, 0.99f) * AsyncLoad::prepared;
    }
    return !op.failed_;
}

// The running scene is touched only after the new file has been read and accepted, so a refused
// name or file leaves it in place.
bool World::load_scene_now(std::string_view name) {
    std::string n(name);
    if (!valid_asset_name(n)) {
        log_error("scene name \"" + n + "\" is not a scene of this game");
        return false;
    }
    auto data = read_scene_file(*this, asset_dir_ / "scenes" / (n + ".json"), n);
    if (!data) return false;
    return activate_scene(data);
}

// A scene requested by name goes first, then the background loads in queue order. At most one of
// those is activated per call.
void World::finish_scene_loads() {
    if (!pending_scene_.empty()) {
        // The request is cleared before loading, so a name set while this scene is being built is
        // not wiped out afterwards.
        std::string name = std::exchange(pending_scene_, {});
        load_scene_now(name);
    }
    for (std::size_t i = 0; i < async_loads_.size(); ++i) {
        // This copy of the pointer keeps the operation alive after it is erased from the queue
        // below.
        auto op = async_loads_[i];
        if (!op->data_ && !op->failed_) {
            advance_async_load(*op);
            continue;  // activation comes at the earliest one frame after the last step
        }
        // A load held back by allow_scene_activation stays queued with its data ready; failed ones
        // are removed at the end.
        if (op->failed_ || !op->allow_scene_activation) continue;
        auto data = std::move(op->data_);
        // The entry leaves the queue before activation, since code that runs while the scene is
        // built may queue further loads and move the vector's elements.
        async_loads_.erase(async_loads_.begin() + static_cast<std::ptrdiff_t>(i));
        --i;
        op->failed_ = !activate_scene(data);
        op->progress_ = 1.0f;
        op->done_ = true;
        break;  // everything else belonged to the old scene's frame
    }
    async_loads_.erase(std::remove_if(async_loads_.begin(), async_loads_.end(),
                                      [](const auto& op) { return op->failed_; }),
                       async_loads_.end());
}

// Roots whose scene_ is 0 survive. The ids are collected first and resolved again before each
// destroy, so a root that went away along with an earlier one is skipped.
void World::unload_scene_objects() {
    std::vector<ObjectId> doomed;
    for (ObjectId id : roots_)
        if (GameObject* o = resolve(id); o && o->scene_ != 0) doomed.push_back(id);
    for (ObjectId id : doomed)
        if (GameObject* o = resolve(id)) {
            o->destroy_pending_ = true;
            destroy_now(*o);
        }
    delayed_destroys_.erase(std::remove_if(delayed_destroys_.begin(), delayed_destroys_.end(),
                                           [this](const auto& d) { return !resolve(d.first); }),
                            delayed_destroys_.end());
}

// Old objects go before the new scene's name and render settings are set and its objects built.
// Systems are told next and listeners last, so both find the finished scene.
bool World::activate_scene(const std::shared_ptr<SceneData>& data) {
    World* previous = current_world();
    set_current_world(this);
    unload_scene_objects();
    ++scene_serial_;
    active_scene_ = data->name;
    render_settings_ = data->render;
    build_scene(*this, *data);
    // Indexing with a fresh size each time keeps the loop valid if a callback adds a system.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->on_scene_loaded();
    // Calls run over a copy, so listeners may be added or removed meanwhile; one added now is
    // first called at the next scene.
    auto listeners = scene_listeners_;
    for (auto& [id, method] : listeners) {
        if (Component* c = resolve(id)) c->call(method);
    }
    scene_listeners_.erase(std::remove_if(scene_listeners_.begin(), scene_listeners_.end(),
                                          [this](const auto& l) { return !resolve(l.first); }),
                           scene_listeners_.end());
    if (store_) store_->flush();
    set_current_world(previous ? previous : this);
    return true;
}

}  // namespace eng
