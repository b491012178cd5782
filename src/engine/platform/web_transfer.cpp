// Web requests over libcurl's multi interface: the desktop's transfers behind eng::Web.
#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/log.h"
#include "engine/text_util.h"
#include "engine/platform/web.h"

namespace eng {
namespace {

constexpr long kMaxRedirects = 3;

// libcurl's global set-up must come before its other calls and is not something to repeat for each
// Web. The flag also makes a second thread wait until the first has finished it.
void init_curl_once() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Never below 1, because libcurl reads a timeout of 0 as "use the default" or "no limit". 0.0004 s
// rounds to 0 and becomes 1 ms; 2.5 s becomes 2500.
long to_millis(double seconds) { return std::max(1L, static_cast<long>(std::lround(seconds * 1000.0))); }

}  // namespace

// libcurl keeps raw pointers to this struct, so it must not move while its handle lives.
// transfers_ holds it by unique_ptr: when the vector grows, only the pointer moves.
struct Web::Transfer {
    std::weak_ptr<WebRequest> request;
    std::string url;
    CURL* easy = nullptr;
    std::string body;
    std::size_t max_body = 0;
    bool too_large = false;
    char error[CURL_ERROR_SIZE] = {};

    // Catches bodies whose length was not declared up front. With max_body 10 and 8 bytes held, a
    // chunk of 2 is kept and a chunk of 3 ends the transfer. too_large tells complete() the real
    // cause behind the write error.
    static std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        std::size_t n = size * count;
        if (t->body.size() + n > t->max_body) {
            t->too_large = true;
            return 0;  // stops the transfer with a write error
        }
        t->body.append(data, n);
        return n;
    }
};

Web::Web(WebOptions options) {
    init_curl_once();
    multi_ = curl_multi_init();
    set_options(options);
}

Web::~Web() {
    while (!transfers_.empty()) {
        if (auto r = transfers_.back()->request.lock()) r->fail("cancelled");
        remove(transfers_.size() - 1);
    }
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void Web::start_transfer(const std::shared_ptr<WebRequest>& request) {
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->url = request->url();
    t->max_body = options_.max_body_bytes;
    t->easy = multi_ ? curl_easy_init() : nullptr;
    if (!t->easy) {
        log_error("web: cannot start a request for " + loggable(t->url));
        request->fail("cannot start a request");
        return;
    }
    // Stored before start(), so that a transfer which fails to start is still in the list for
    // poll() to remove.
    transfers_.push_back(std::move(t));
    start(*transfers_.back());
}

void Web::start(Transfer& t) {
    CURL* e = t.easy;
    CURLcode rc = curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
    if (rc == CURLE_OK) rc = curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is held to the same protocols as the first address, so a server cannot send the
    // request on to a local file.
    if (rc == CURLE_OK) rc = curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    if (rc == CURLE_OK) {
        // poll() gets back from a finished handle to its Transfer through this pointer.
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::on_body);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        // Keeps libcurl from using signals for its timeouts, which does not suit a program with
        // several threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, to_millis(options_.connect_timeout_s));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, to_millis(options_.timeout_s));
        // Ends a transfer early when the server declares a length over the limit; on_body counts
        // the bytes that really arrive.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.max_body));
        curl_easy_setopt(e, CURLOPT_USERAGENT, "marksman/" MM_VERSION);
        if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) == CURLM_OK) return;
        // The multi interface has error codes of its own, so a general CURLcode stands in for them
        // here.
        rc = CURLE_FAILED_INIT;
    }
    // Not started: report it now, the transfer goes at the next poll.
    complete(t, rc);
}

// Does one step without waiting, so transfers advance only as often as this is called. Both sweeps
// run from the back because remove() shifts the entries after the index.
void Web::poll() {
    // Drop transfers whose request nobody holds any more.
    for (std::size_t i = transfers_.size(); i-- > 0;)
        if (transfers_[i]->request.expired()) remove(i);
    if (!multi_ || transfers_.empty()) return;

    int running = 0;
    curl_multi_perform(static_cast<CURLM*>(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        if (t) complete(*t, msg->data.result);
    }
    // complete() has emptied the request pointer of each transfer it reported, so those read as
    // expired and go now. They are not removed inside the loop above, where libcurl's message
    // still refers to the handle.
    for (std::size_t i = transfers_.size(); i-- > 0;)
        if (transfers_[i]->request.expired()) remove(i);
}

// The local pointer keeps the request alive through the report. Any HTTP answer, a 404 too, goes
// to finish(); fail() is for transfers that brought no complete answer.
void Web::complete(Transfer& t, int code) {
    std::shared_ptr<WebRequest> r = t.request.lock();
    t.request.reset();  // marks the transfer for removal
    if (!r) return;
    auto rc = static_cast<CURLcode>(code);
    if (rc == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        r->finish(status, std::move(t.body));
        if (r->http_error()) log_info("web: GET " + loggable(t.url) + " answered " + std::to_string(status));
        return;
    }
    std::string why;
    if (t.too_large || rc == CURLE_FILESIZE_EXCEEDED) why = "body too large";
    else if (rc == CURLE_OPERATION_TIMEDOUT) why = "timed out";
    else why = t.error[0] ? t.error : curl_easy_strerror(rc);
    r->fail(why);
    log_info("web: GET " + loggable(t.url) + " failed: " + loggable(why));
}

// The handle leaves the multi handle before it is cleaned up, as libcurl requires, and the
// Transfer it points into is freed last.
void Web::remove(std::size_t index) {
    Transfer& t = *transfers_[index];
    if (t.easy) {
        if (multi_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
        curl_easy_cleanup(t.easy);
    }
    transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace eng
