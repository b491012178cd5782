// Advertising networks behind one facility. The game's adapter components initialise networks and
// load, show, hide and discard interstitials, banners and rewarded videos through eng::ads(); a
// backend does the work and its answers reach the adapters' handlers on the main thread, at the
// start of a frame. Desktop, headless runs and tests use the fake backend, which records every call
// and answers loads and shows as configured ("ads.fake.*" settings or its setters).
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world.h"

namespace eng {

class Settings;

enum class AdFormat { interstitial = 0, banner = 1, rewarded = 2 };
// How a shown full-screen ad ended.
enum class AdResult { finished = 0, skipped = 1, failed = 2 };
enum class BannerPosition { top = 0, bottom = 1, bottom_center = 2, custom = 3 };

const char* ad_format_name(AdFormat f);
const char* ad_result_name(AdResult r);

// One ad unit: a network ("fb", "vidnet", "cb"), a format and a placement id, zone or location.
// An empty placement stands for the network's default placement.
struct AdSlot {
    std::string network;
    AdFormat format = AdFormat::interstitial;
    std::string placement;
    bool operator==(const AdSlot&) const = default;
};
std::string describe_slot(const AdSlot& slot);

struct BannerLayout {
    BannerPosition position = BannerPosition::bottom;
    float offset_y = 0.0f;  // pixels from the top, for custom
    int height = 50;        // pixels
    bool operator==(const BannerLayout&) const = default;
};

struct AdEvent {
    enum class Kind { loaded, failed, closed };
    Kind kind = Kind::loaded;
    AdSlot slot;
    AdResult result = AdResult::finished;  // for closed
};

// What an outside network SDK is asked to do. Answers are queued and collected once a frame.
class AdsBackend {
public:
    virtual ~AdsBackend() = default;
    virtual void initialise(std::string_view network, std::string_view app_id, bool test_mode) = 0;
    virtual bool initialised(std::string_view network) const = 0;
    // Starts loading; a loaded or failed event answers later.
    virtual void load(const AdSlot& slot) = 0;
    virtual bool ready(const AdSlot& slot) const = 0;
    // A full-screen ad of the network is on screen.
    virtual bool showing(std::string_view network) const = 0;
    // Shows a ready ad (a banner at the layout); false when none is ready. A full-screen ad
    // answers with a closed event once it is gone.
    virtual bool show(const AdSlot& slot, const BannerLayout& layout) = 0;
    virtual void hide(const AdSlot& slot) = 0;
    // Drops the loaded or shown ad of the slot; nothing of it answers any more.
    virtual void discard(const AdSlot& slot) = 0;
    virtual void advance() {}
    virtual void take_events(std::vector<AdEvent>& out) = 0;
};

// One call the game made, as the fake backend saw it.
struct AdCall {
    enum class Op { initialise, load, show, hide, discard };
    Op op = Op::load;
    AdSlot slot;           // initialise: network only; placement holds the app id
    BannerLayout layout;   // show of a banner
    bool test_mode = false;
    bool accepted = false;  // show: an ad was ready and went on screen
};

struct FakeAdsOptions {
    bool fill = true;                       // loads succeed
    AdResult result = AdResult::finished;   // how full-screen ads end
    int answer_frames = 1;                  // frames until a load or show answers (at least 1)
};

// Answers every load and show as configured, per network and format or per slot, and records
// every call. Loads succeed only on an initialised network.
class FakeAdsBackend : public AdsBackend {
public:
    explicit FakeAdsBackend(FakeAdsOptions options = {});
    static FakeAdsOptions options_from(const Settings& settings);

    void set_fill(bool fills) { options_.fill = fills; }
    void set_fill(std::string_view network, AdFormat format, bool fills);
    void set_fill(const AdSlot& slot, bool fills);
    void set_result(AdResult result) { options_.result = result; }
    void set_result(std::string_view network, AdFormat format, AdResult result);
    void set_answer_frames(int frames) { options_.answer_frames = frames < 1 ? 1 : frames; }
    // Puts a loaded ad in the slot at once, as if a load had answered.
    void make_ready(const AdSlot& slot);

    const std::vector<AdCall>& calls() const { return calls_; }
    int count(AdCall::Op op, std::string_view network, AdFormat format) const;
    // Full-screen ads and banners that went on screen, in order.
    std::vector<AdSlot> shown() const;
    // The banner of the network on screen now, if any.
    const AdSlot* banner_on_screen(std::string_view network) const;
    const BannerLayout* banner_layout(std::string_view network) const;
    void clear_calls() { calls_.clear(); }

    void initialise(std::string_view network, std::string_view app_id, bool test_mode) override;
    bool initialised(std::string_view network) const override;
    void load(const AdSlot& slot) override;
    bool ready(const AdSlot& slot) const override;
    bool showing(std::string_view network) const override;
    bool show(const AdSlot& slot, const BannerLayout& layout) override;
    void hide(const AdSlot& slot) override;
    void discard(const AdSlot& slot) override;
    void advance() override;
    void take_events(std::vector<AdEvent>& out) override;

private:
    struct Rule {
        AdSlot slot;
        bool any_placement = false;
        bool fills = true;
        AdResult result = AdResult::finished;
        bool has_fill = false, has_result = false;
    };
    struct Pending {
        AdEvent event;
        int frames_left = 1;
    };
    struct Banner {
        AdSlot slot;
        BannerLayout layout;
    };
    bool fills(const AdSlot& slot) const;
    AdResult result_for(const AdSlot& slot) const;
    Rule& rule(const AdSlot& slot, bool any_placement);
    void drop_pending(const AdSlot& slot);

    FakeAdsOptions options_;
    std::vector<std::string> initialised_;
    std::vector<Rule> rules_;
    std::vector<AdSlot> ready_;
    std::vector<AdSlot> on_screen_;  // full-screen ads showing until their close answers
    std::vector<Banner> banners_;
    std::vector<Pending> pending_;
    std::vector<AdEvent> due_;
    std::vector<AdCall> calls_;
};

// The facility the adapters talk to. Each load or show may carry a handler; the newest handler of
// a slot wins, and discarding a slot drops its handlers. Handlers run at the start of a frame.
class Ads : public System {
public:
    using LoadHandler = std::function<void(bool loaded)>;
    using CloseHandler = std::function<void(AdResult)>;

    // Without a backend nothing is delivered until one is set.
    explicit Ads(std::unique_ptr<AdsBackend> backend);
    bool has_backend() const { return backend_ != nullptr; }
    AdsBackend& backend() { return *backend_; }
    void set_backend(std::unique_ptr<AdsBackend> backend);
    // The fake backend when that is what answers; null otherwise.
    FakeAdsBackend* fake() { return dynamic_cast<FakeAdsBackend*>(backend_.get()); }

    void initialise(std::string_view network, std::string_view app_id = {}, bool test_mode = false);
    bool initialised(std::string_view network) const;
    void load(const AdSlot& slot, LoadHandler on_load = {});
    bool ready(const AdSlot& slot) const;
    bool showing(std::string_view network) const;
    // False (and nothing shown) when the slot has nothing ready.
    bool show(const AdSlot& slot, CloseHandler on_close = {});
    bool show_banner(const AdSlot& slot, const BannerLayout& layout);
    void hide_banner(const AdSlot& slot);
    void discard(const AdSlot& slot);

    // Moves the backend on and runs the handlers of what it answered.
    void deliver();
    void begin_frame() override { deliver(); }

private:
    struct Waiting {
        AdSlot slot;
        LoadHandler on_load;
        CloseHandler on_close;
    };
    bool valid(const AdSlot& slot, const char* action) const;
    void drop_waiting(const AdSlot& slot, bool loads, bool closes);

    std::unique_ptr<AdsBackend> backend_;
    std::vector<Waiting> waiting_;
    std::vector<AdEvent> refused_;
};

// The world's ads facility (made with the world); on first use, unless one was set, it gets a fake
// backend configured from the settings.
Ads& ads();

}  // namespace eng
