/*
 * Checks ad requests, passes them to a replaceable backend and returns its answers to the callers'
 * handlers once a frame; it also supplies a backend that simulates ad networks. A load or
 * full-screen show leaves its handler in a waiting list, the backend queues an event, and the
 * delivery at the start of a frame matches the two by slot. The simulated backend counts each
 * queued answer down in frames, then updates what is ready or on screen. Unless make_ready fills
 * the slot, a show needs an answered load, which succeeds only on an initialised network.
 */
#include "engine/platform/ads.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"
#include "engine/platform/settings.h"

namespace eng {

namespace {

constexpr std::size_t kMaxIdBytes = 256;

// Accepts bytes 0x21 to 0x7e, so a space, a control character or any non-ASCII byte fails the id.
// An empty id passes, which callers rely on for the default placement; where an id is required
// they test for empty themselves.
bool printable_id(std::string_view s) {
    if (s.size() > kMaxIdBytes) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u < 0x7f;
    });
}

template <class V, class P>
void erase_where(V& v, P pred) {
    v.erase(std::remove_if(v.begin(), v.end(), pred), v.end());
}

bool same_network(const AdSlot& s, std::string_view network) { return s.network == network; }

}  // namespace

const char* ad_format_name(AdFormat f) {
    switch (f) {
        case AdFormat::interstitial: return "interstitial";
        case AdFormat::banner: return "banner";
        case AdFormat::rewarded: return "rewarded video";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "?";
}

const char* ad_result_name(AdResult r) {
    switch (r) {
        case AdResult::finished: return "finished";
        case AdResult::skipped: return "skipped";
        case AdResult::failed: return "failed";
    }
    return "?";
}

std::string describe_slot(const AdSlot& slot) {
    std::string placement = printable_id(slot.placement) ? slot.placement : "(unprintable)";
    return slot.network + " " + ad_format_name(slot.format) + " \"" + placement + "\"";
}

// ---------------------------------------------------------------- fake backend

FakeAdsBackend::FakeAdsBackend(FakeAdsOptions options) : options_(options) {
    // Goes through the setter so that a count below 1 becomes 1, the same lower limit the settings
    // path applies.
    set_answer_frames(options.answer_frames);
}

FakeAdsOptions FakeAdsBackend::options_from(const Settings& settings) {
    FakeAdsOptions o;
    o.fill = settings.get_bool("ads.fake.fill", true);
    std::string result = settings.get_string("ads.fake.result", "finished");
    if (result == "skipped") o.result = AdResult::skipped;
    else if (result == "failed") o.result = AdResult::failed;
    else if (result != "finished") log_warning("setting \"ads.fake.result\" is not finished, skipped or failed; using finished");
    o.answer_frames = std::max(1, settings.get_int("ads.fake.answer_frames", 1));
    return o;
}

// Finds the rule with the same key or appends one, so fill and result for one network and format
// share a single entry and a repeated setter overwrites it. The returned reference lasts only
// until the next rule is appended, as the vector may move its elements.
FakeAdsBackend::Rule& FakeAdsBackend::rule(const AdSlot& slot, bool any_placement) {
    for (Rule& r : rules_)
        if (r.any_placement == any_placement && r.slot.network == slot.network && r.slot.format == slot.format &&
            (any_placement || r.slot.placement == slot.placement))
            return r;
    rules_.push_back(Rule{slot, any_placement});
    return rules_.back();
}

void FakeAdsBackend::set_fill(std::string_view network, AdFormat format, bool fills) {
    Rule& r = rule(AdSlot{std::string(network), format, {}}, true);
    r.fills = fills;
    // Marks which half of the rule was really set. A rule made by set_result still has fills at
    // its default of true, and without this flag that would override a default of no fill.
    r.has_fill = true;
}

void FakeAdsBackend::set_fill(const AdSlot& slot, bool fills) {
    Rule& r = rule(slot, false);
    r.fills = fills;
    r.has_fill = true;
}

void FakeAdsBackend::set_result(std::string_view network, AdFormat format, AdResult result) {
    Rule& r = rule(AdSlot{std::string(network), format, {}}, true);
    r.result = result;
    r.has_result = true;
}

// A rule for the exact slot beats one for its network and format, which beats the default.
bool FakeAdsBackend::fills(const AdSlot& slot) const {
    const Rule* general = nullptr;
    for (const Rule& r : rules_) {
        if (!r.has_fill || r.slot.network != slot.network || r.slot.format != slot.format) continue;
        if (!r.any_placement && r.slot.placement == slot.placement) return r.fills;
        // Remembered rather than returned, because a rule for the exact slot may come later in the
        // list.
        if (r.any_placement) general = &r;
    }
    return general ? general->fills : options_.fill;
}

// Looks only at network-wide rules, since results cannot be set for a single placement. Rules that
// carry just a fill are passed over by has_result.
AdResult FakeAdsBackend::result_for(const AdSlot& slot) const {
    for (const Rule& r : rules_)
        if (r.has_result && r.any_placement && r.slot.network == slot.network && r.slot.format == slot.format)
            return r.result;
    return options_.result;
}

void FakeAdsBackend::make_ready(const AdSlot& slot) {
    if (!ready(slot)) ready_.push_back(slot);
}

// Initialise calls are recorded without a real format, so the format argument is ignored for them
// and only the network has to match.
int FakeAdsBackend::count(AdCall::Op op, std::string_view network, AdFormat format) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const AdCall& c) {
        return c.op == op && c.slot.network == network && (op == AdCall::Op::initialise || c.slot.format == format);
    }));
}

std::vector<AdSlot> FakeAdsBackend::shown() const {
    std::vector<AdSlot> out;
    for (const AdCall& c : calls_)
        if (c.op == AdCall::Op::show && c.accepted) out.push_back(c.slot);
    return out;
}

// Returns the earliest-shown banner still up for the network. The pointer refers into banners_, so
// a later show, hide or discard of a banner can invalidate it.
const AdSlot* FakeAdsBackend::banner_on_screen(std::string_view network) const {
    for (const Banner& b : banners_)
        if (same_network(b.slot, network)) return &b.slot;
    return nullptr;
}

const BannerLayout* FakeAdsBackend::banner_layout(std::string_view network) const {
    for (const Banner& b : banners_)
        if (same_network(b.slot, network)) return &b.layout;
    return nullptr;
}

void FakeAdsBackend::initialise(std::string_view network, std::string_view app_id, bool test_mode) {
    calls_.push_back(AdCall{AdCall::Op::initialise, AdSlot{std::string(network), {}, std::string(app_id)}, {}, test_mode});
    if (!initialised(network)) initialised_.emplace_back(network);
}

bool FakeAdsBackend::initialised(std::string_view network) const {
    return std::find(initialised_.begin(), initialised_.end(), network) != initialised_.end();
}

void FakeAdsBackend::load(const AdSlot& slot) {
    calls_.push_back(AdCall{AdCall::Op::load, slot});
    // A newer load replaces an unanswered one, so the slot gets one answer, counted from the
    // latest request.
    drop_pending(slot);
    // The outcome is fixed here, when the load is asked for: initialising the network or changing
    // the fill afterwards does not alter an answer already queued.
    bool ok = initialised(slot.network) && fills(slot);
    pending_.push_back(Pending{AdEvent{ok ? AdEvent::Kind::loaded : AdEvent::Kind::failed, slot}, options_.answer_frames});
}

bool FakeAdsBackend::ready(const AdSlot& slot) const {
    return std::find(ready_.begin(), ready_.end(), slot) != ready_.end();
}

bool FakeAdsBackend::showing(std::string_view network) const {
    return std::any_of(on_screen_.begin(), on_screen_.end(), [&](const AdSlot& s) { return same_network(s, network); });
}

bool FakeAdsBackend::show(const AdSlot& slot, const BannerLayout& layout) {
    AdCall call{AdCall::Op::show, slot, layout};
    // Worked out before any state changes and recorded even when false. Only one full-screen ad
    // per network may be up at a time; banners are exempt and can appear beside one.
    call.accepted = ready(slot) && (slot.format == AdFormat::banner || !showing(slot.network));
    calls_.push_back(call);
    if (!call.accepted) return false;
    if (slot.format == AdFormat::banner) {
        // Showing the same banner again replaces its entry, which is how its layout is changed.
        // The slot stays in ready_, so a hidden banner can be shown again without another load.
        erase_where(banners_, [&](const Banner& b) { return b.slot == slot; });
        banners_.push_back(Banner{slot, layout});
        return true;
    }
    // A full-screen ad is used up by being shown; the slot needs a new load before the next show.
    // It stays in on_screen_ until its closed event falls due.
    erase_where(ready_, [&](const AdSlot& s) { return s == slot; });
    on_screen_.push_back(slot);
    pending_.push_back(Pending{AdEvent{AdEvent::Kind::closed, slot, result_for(slot)}, options_.answer_frames});
    return true;
}

void FakeAdsBackend::hide(const AdSlot& slot) {
    calls_.push_back(AdCall{AdCall::Op::hide, slot});
    erase_where(banners_, [&](const Banner& b) { return b.slot == slot; });
}

void FakeAdsBackend::discard(const AdSlot& slot) {
    calls_.push_back(AdCall{AdCall::Op::discard, slot});
    erase_where(ready_, [&](const AdSlot& s) { return s == slot; });
    erase_where(banners_, [&](const Banner& b) { return b.slot == slot; });
    erase_where(on_screen_, [&](const AdSlot& s) { return s == slot; });
    drop_pending(slot);
}

void FakeAdsBackend::drop_pending(const AdSlot& slot) {
    // Closed events are kept so that loading the next ad while the current one is still on screen
    // does not lose the answer to that show.
    erase_where(pending_, [&](const Pending& p) { return p.event.slot == slot && p.event.kind != AdEvent::Kind::closed; });
}

// Moves time on by one frame. With answer_frames at 1, a load queued during a frame drops to 0 at
// the next advance and answers there; with 3 it answers at the third advance.
void FakeAdsBackend::advance() {
    for (Pending& p : pending_) --p.frames_left;
    for (const Pending& p : pending_) {
        if (p.frames_left > 0) continue;
        const AdEvent& e = p.event;
        // State changes in the same step that releases the event, so a handler told that its ad
        // loaded already finds the slot ready.
        if (e.kind == AdEvent::Kind::loaded) make_ready(e.slot);
        if (e.kind == AdEvent::Kind::closed) erase_where(on_screen_, [&](const AdSlot& s) { return s == e.slot; });
        due_.push_back(e);
    }
    // Removed only after the loop, because the loop holds references into pending_.
    erase_where(pending_, [](const Pending& p) { return p.frames_left <= 0; });
}

void FakeAdsBackend::take_events(std::vector<AdEvent>& out) {
    // Appends instead of replacing: the caller's list may already hold events of its own, which
    // keep their place in front.
    out.insert(out.end(), due_.begin(), due_.end());
    due_.clear();
}

// ---------------------------------------------------------------- the facility

Ads::Ads(std::unique_ptr<AdsBackend> backend) : backend_(std::move(backend)) {}

void Ads::set_backend(std::unique_ptr<AdsBackend> backend) {
    backend_ = std::move(backend);
    // Handlers still waiting were tied to requests made to the previous backend, so they are
    // dropped without being called.
    waiting_.clear();
}

bool Ads::valid(const AdSlot& slot, const char* action) const {
    if (!slot.network.empty() && printable_id(slot.network) && printable_id(slot.placement)) return true;
    log_warning(std::string("ads: cannot ") + action + " " + describe_slot(slot) +
                ": the network or placement id is empty, too long or not printable");
    return false;
}

void Ads::initialise(std::string_view network, std::string_view app_id, bool test_mode) {
    // The app id travels in the placement field so that it passes the same length and character
    // check as a placement id.
    if (!valid(AdSlot{std::string(network), {}, std::string(app_id)}, "initialise")) return;
    backend_->initialise(network, app_id, test_mode);
}

bool Ads::initialised(std::string_view network) const { return backend_->initialised(network); }

void Ads::load(const AdSlot& slot, LoadHandler on_load) {
    bool ok = valid(slot, "load");
    // Done even for a refused load: the newest request owns the slot, and the older load handler
    // is dropped uncalled. Close handlers stay.
    drop_waiting(slot, true, false);
    if (on_load) waiting_.push_back(Waiting{slot, std::move(on_load), {}});
    // A refused load answers as a failed one would, at the next frame like any other answer.
    if (ok) backend_->load(slot);
    else refused_.push_back(AdEvent{AdEvent::Kind::failed, slot});
}

bool Ads::ready(const AdSlot& slot) const { return backend_->ready(slot); }

bool Ads::showing(std::string_view network) const { return backend_->showing(network); }

bool Ads::show(const AdSlot& slot, CloseHandler on_close) {
    // Banners produce no closed event, so on_close is dropped here instead of being stored to wait
    // for an answer that never comes.
    if (slot.format == AdFormat::banner) return show_banner(slot, {});
    if (!valid(slot, "show") || !backend_->show(slot, {})) return false;
    // Runs only once the backend has accepted the show. A refused one, for example because this
    // slot's ad is still up, must leave the earlier close handler waiting.
    drop_waiting(slot, false, true);
    if (on_close) waiting_.push_back(Waiting{slot, {}, std::move(on_close)});
    return true;
}

bool Ads::show_banner(const AdSlot& slot, const BannerLayout& layout) {
    return valid(slot, "show") && backend_->show(slot, layout);
}

void Ads::hide_banner(const AdSlot& slot) {
    if (valid(slot, "hide")) backend_->hide(slot);
}

void Ads::discard(const AdSlot& slot) {
    if (!valid(slot, "discard")) return;
    drop_waiting(slot, true, true);
    backend_->discard(slot);
}

void Ads::drop_waiting(const AdSlot& slot, bool loads, bool closes) {
    erase_where(waiting_, [&](const Waiting& w) {
        // A waiting entry carries either a load or a close handler, not both, so the two flags
        // choose which kind to remove.
        return w.slot == slot && ((loads && w.on_load) || (closes && w.on_close));
    });
}

// A handler may load, show or discard again: each one is taken out before it runs.
void Ads::deliver() {
    if (!backend_) return;
    backend_->advance();
    std::vector<AdEvent> events;
    // Swapped out before any handler runs: a refused load made inside a handler then lands in the
    // emptied refused_ and answers next frame, instead of growing the list being walked.
    events.swap(refused_);
    backend_->take_events(events);
    for (const AdEvent& e : events) {
        bool closing = e.kind == AdEvent::Kind::closed;
        auto it = std::find_if(waiting_.begin(), waiting_.end(), [&](const Waiting& w) {
            return w.slot == e.slot && (closing ? bool(w.on_close) : bool(w.on_load));
        });
        // No handler was given, or it was dropped, possibly by a handler that ran earlier in this
        // same loop.
        if (it == waiting_.end()) continue;
        Waiting w = std::move(*it);
        // Erased before the call because the handler may add to waiting_, which would invalidate
        // the iterator.
        waiting_.erase(it);
        if (closing) w.on_close(e.result);
        else w.on_load(e.kind == AdEvent::Kind::loaded);
    }
}

// The backend check runs on every call, so a backend set beforehand is kept and the settings are
// read only when none is present.
Ads& ads() {
    Ads& a = *world().system<Ads>();
    if (!a.has_backend()) a.set_backend(std::make_unique<FakeAdsBackend>(FakeAdsBackend::options_from(settings())));
    return a;
}

}  // namespace eng
