/*
 * Holds the part of web requests that does not depend on the transport: address checks, option
 * checks and the done state a routine waits on. web() configures the system from the settings on
 * first use. get() either fails a request on the spot or hands it to start_transfer; finish or
 * fail later sets done_, which ends the wait.
 */
#include "engine/platform/web.h"

#include <cmath>
#include <cstdio>

#include "engine/log.h"
#include "engine/text_util.h"
#include "engine/platform/settings.h"

namespace eng {
namespace {

// Only `text` is lowered, so `prefix` must be given in lower case.
bool starts_with_nocase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool is_web_address(std::string_view url) {
    std::size_t skip = starts_with_nocase(url, "http://") ? 7 : starts_with_nocase(url, "https://") ? 8 : 0;
    return skip != 0 && url.size() > skip;
}

bool valid_seconds(double s) { return std::isfinite(s) && s > 0.0 && s <= 3600.0; }

}  // namespace

// ---------------------------------------------------------------- requests

bool WebAwaiter::await_ready() const noexcept { return !request || request->done(); }

WebAwaiter wait_for(std::shared_ptr<WebRequest> request) {
    // The condition holds the request weakly and counts a vanished one as done, so it cannot keep
    // a request alive; the awaiter's own pointer, set below, does that.
    std::weak_ptr<WebRequest> weak = request;
    WebAwaiter a{wait_until([weak] {
        auto r = weak.lock();
        return !r || r->done();
    })};
    a.request = std::move(request);
    return a;
}

// An HTTP error also ends here: a 404 leaves network_error_ false and shows through http_error().
void WebRequest::finish(long status, std::string body) {
    status_ = status;
    body_ = std::move(body);
    done_ = true;
}

void WebRequest::fail(std::string why) {
    error_text_ = std::move(why);
    network_error_ = true;
    done_ = true;
}

// ---------------------------------------------------------------- the system

WebOptions Web::options_from(const Settings& s) {
    WebOptions d;
    WebOptions o;
    o.connect_timeout_s = s.get_float("web_connect_timeout_s", static_cast<float>(d.connect_timeout_s));
    o.timeout_s = s.get_float("web_timeout_s", static_cast<float>(d.timeout_s));
    int cap = s.get_int("web_max_body_bytes", static_cast<int>(d.max_body_bytes));
    // Zero and negative settings become 0, which set_options replaces with the default; casting -1
    // directly would give an enormous cap.
    o.max_body_bytes = cap > 0 ? static_cast<std::size_t>(cap) : 0;
    return o;
}

void Web::set_options(const WebOptions& o) {
    const WebOptions d;
    options_ = o;
    auto check_seconds = [](double& value, double fallback, const char* what) {
        if (valid_seconds(value)) return;
        char buf[128];
        std::snprintf(buf, sizeof buf, "web: %s of %g s is out of range (0, 3600]; using %g s", what, value, fallback);
        log_warning(buf);
        value = fallback;
    };
    check_seconds(options_.connect_timeout_s, d.connect_timeout_s, "a connect timeout");
    check_seconds(options_.timeout_s, d.timeout_s, "a timeout");
    if (options_.max_body_bytes == 0) {
        log_warning("web: a body cap must be at least 1 byte; using " + std::to_string(d.max_body_bytes));
        options_.max_body_bytes = d.max_body_bytes;
    }
}

std::shared_ptr<WebRequest> Web::get(std::string url) {
    auto request = std::make_shared<WebRequest>(WebRequest::Key{}, std::move(url));
    if (!is_web_address(request->url())) {
        log_warning("web: refused \"" + loggable(request->url()) + "\": not an http or https address");
        // The request is returned already done, so awaiting it continues without suspending.
        request->fail("not an http or https address");
        return request;
    }
    start_transfer(request);
    return request;
}

Web& web() {
    Web& s = *world().system<Web>();
    // Configuring only once keeps later set_options changes from being overwritten by the
    // settings.
    if (!s.configured()) s.configure(Web::options_from(settings()));
    return s;
}

}  // namespace eng
