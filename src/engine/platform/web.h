// Web requests: GET over libcurl's multi interface (the browser's fetch in the web build), polled once a frame on the main
// thread without blocking. Requests belong to the Web system, so they outlive scene loads; one that nobody holds
// any more is cancelled. A routine waits for one with `co_await *request` or `co_await wait_for(request)`.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "engine/world.h"

namespace eng {

class Settings;
class WebRequest;

// Resumes a routine once the request is done; hands the request back.
struct WebAwaiter : WaitAwaiter {
    std::shared_ptr<WebRequest> request;
    bool await_ready() const noexcept;
    std::shared_ptr<WebRequest> await_resume() const noexcept { return request; }
};
WebAwaiter wait_for(std::shared_ptr<WebRequest> request);

class WebRequest : public std::enable_shared_from_this<WebRequest> {
    struct Key {};

public:
    WebRequest(Key, std::string url) : url_(std::move(url)) {}

    bool done() const { return done_; }
    // No usable reply: a refused address, no connection, a timeout, a body over the cap, a cancel.
    bool network_error() const { return network_error_; }
    const std::string& error_text() const { return error_text_; }
    // The server answered with status >= 400; its body is still in text().
    bool http_error() const { return status_ >= 400; }
    bool succeeded() const { return done_ && !network_error_ && status_ < 400; }
    long status() const { return status_; }  // 0 without a reply
    const std::string& text() const { return body_; }
    const std::string& url() const { return url_; }

    WebAwaiter operator co_await() { return wait_for(shared_from_this()); }

private:
    friend class Web;
    void finish(long status, std::string body);
    void fail(std::string why);

    std::string url_;
    std::string body_;
    std::string error_text_;
    long status_ = 0;
    bool done_ = false;
    bool network_error_ = false;
};

struct WebOptions {
    double connect_timeout_s = 10.0;
    double timeout_s = 20.0;                    // the whole request, redirects included
    std::size_t max_body_bytes = 256 * 1024;    // a longer body is a network error
};

class Web : public System {
public:
    explicit Web(WebOptions options = {});
    ~Web() override;
    Web(const Web&) = delete;
    Web& operator=(const Web&) = delete;

    // Timeouts and the cap come from "web_connect_timeout_s", "web_timeout_s", "web_max_body_bytes".
    static WebOptions options_from(const Settings& settings);
    const WebOptions& options() const { return options_; }
    // For requests started from now on; a value out of range keeps the default, with a warning.
    void set_options(const WebOptions& options);
    // Whether configure has set the options of the world's web system yet.
    bool configured() const { return configured_; }
    void configure(const WebOptions& options) {
        set_options(options);
        configured_ = true;
    }

    // Starts a GET; only http and https addresses are fetched, anything else fails at once.
    std::shared_ptr<WebRequest> get(std::string url);
    // Moves every transfer on without blocking and completes the finished ones.
    void poll();
    std::size_t active_count() const { return transfers_.size(); }

    void begin_frame() override { poll(); }

private:
    // The transport (web_transfer.cpp: libcurl; web_transfer.browser.cpp: the browser's fetch).
    struct Transfer;
    void start_transfer(const std::shared_ptr<WebRequest>& request);
    void start(Transfer& t);
    void complete(Transfer& t, int curl_code);
    void remove(std::size_t index);

    WebOptions options_;
    bool configured_ = false;
    void* multi_ = nullptr;  // CURLM* on a desktop
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

// The world's web system (made with the world), which takes its options from the settings on first use.
Web& web();

}  // namespace eng
