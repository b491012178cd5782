// Web requests in the browser: emscripten's fetch behind eng::Web, with the desktop's limits (the
// whole request's timeout, the body cap, which also stops a download as soon as it is passed).
// The browser follows redirects itself and runs the callbacks on the main thread between frames;
// poll() hands the finished transfers to their requests.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log.h"
#include "engine/text_util.h"
#include "engine/platform/web.h"

namespace eng {

struct Web::Transfer {
    std::weak_ptr<WebRequest> request;
    std::string url;
    emscripten_fetch_t* fetch = nullptr;
    std::size_t max_body = 0;
    bool finished = false;
    bool too_large = false;
    bool timed_out = false;
    long status = 0;
    std::string body;

    void settle(emscripten_fetch_t* f) {
        status = f->status;
        if (!too_large && f->data && f->numBytes > 0) {
            if (static_cast<std::size_t>(f->numBytes) > max_body) too_large = true;
            else body.assign(f->data, static_cast<std::size_t>(f->numBytes));
        }
        finished = true;
        fetch = nullptr;
        emscripten_fetch_close(f);
    }

    static void on_success(emscripten_fetch_t* f) { static_cast<Transfer*>(f->userData)->settle(f); }
    static void on_error(emscripten_fetch_t* f) {
        auto* t = static_cast<Transfer*>(f->userData);
        // A timeout and a refused connection both end here; only a timeout has readyState 0 and no status.
        if (f->status == 0 && f->readyState != 4) t->timed_out = true;
        t->settle(f);
    }
    static void on_progress(emscripten_fetch_t* f) {
        auto* t = static_cast<Transfer*>(f->userData);
        const auto seen = std::max<unsigned long long>(f->totalBytes, f->dataOffset + f->numBytes);
        if (seen > t->max_body && !t->too_large) {
            t->too_large = true;
            t->finished = true;
            t->fetch = nullptr;
            emscripten_fetch_close(f);  // aborts the download; no other callback follows
        }
    }
};

Web::Web(WebOptions options) { set_options(options); }

Web::~Web() {
    while (!transfers_.empty()) {
        if (auto r = transfers_.back()->request.lock()) r->fail("cancelled");
        remove(transfers_.size() - 1);
    }
}

void Web::start_transfer(const std::shared_ptr<WebRequest>& request) {
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->url = request->url();
    t->max_body = options_.max_body_bytes;
    transfers_.push_back(std::move(t));
    start(*transfers_.back());
}

void Web::start(Transfer& t) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // The browser has one timeout for the whole request; the connect timeout cannot be longer.
    attr.timeoutMSecs = static_cast<unsigned long>(std::max(1.0, std::round(options_.timeout_s * 1000.0)));
    attr.userData = &t;
    attr.onsuccess = &Transfer::on_success;
    attr.onerror = &Transfer::on_error;
    attr.onprogress = &Transfer::on_progress;
    t.fetch = emscripten_fetch(&attr, t.url.c_str());
    if (!t.fetch && !t.finished) {
        t.finished = true;
        complete(t, -1);
    }
}

void Web::poll() {
    for (std::size_t i = transfers_.size(); i-- > 0;) {
        Transfer& t = *transfers_[i];
        if (t.finished && !t.request.expired()) complete(t, 0);
        if (t.request.expired()) remove(i);
    }
}

void Web::complete(Transfer& t, int code) {
    std::shared_ptr<WebRequest> r = t.request.lock();
    t.request.reset();  // marks the transfer for removal
    if (!r) return;
    std::string why;
    if (code != 0) why = "cannot start a request";
    else if (t.too_large) why = "body too large";
    else if (t.timed_out) why = "timed out";
    else if (t.status == 0) why = "no reply (refused, offline or blocked by the browser)";
    if (why.empty()) {
        r->finish(t.status, std::move(t.body));
        if (r->http_error()) log_info("web: GET " + loggable(t.url) + " answered " + std::to_string(t.status));
        return;
    }
    r->fail(why);
    log_info("web: GET " + loggable(t.url) + " failed: " + loggable(why));
}

void Web::remove(std::size_t index) {
    Transfer& t = *transfers_[index];
    if (t.fetch) emscripten_fetch_close(t.fetch);  // still running: cancelled
    transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace eng
