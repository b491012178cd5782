// Web requests against a real HTTP server on 127.0.0.1: bodies, HTTP and network errors, timeouts,
// the body cap, redirects, several requests at once, cancelling, and routines awaiting a request.
// Every wait is bounded, so a broken network fails the test instead of hanging it.
#include "engine/platform/web.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/platform/settings.h"
#include "engine/runner.h"
#include "support/net.h"

namespace fs = std::filesystem;
using eng::LogCapture;
using eng::LogLevel;
using eng::Web;
using eng::WebRequest;
using namespace std::chrono_literals;

namespace {

// Far above the half-second timeouts set below and the 5 s that /slow can hold, so reaching it
// means something hung.
constexpr auto kMaxWait = 10s;  // for anything that should finish quickly

// An HTTP server on a free port of 127.0.0.1, serving in its own thread while it lives.
class LocalServer {
public:
    // The order matters: the routes exist before the port opens, and the port is bound before the
    // thread starts, so url() is right once the constructor returns. If the server is invalid or
    // the bind fails, port_ stays at or below 0, no thread starts, the wait ends at once and
    // running() is false.
    explicit LocalServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>(),
                         std::string scheme = "http")
        : server_(std::move(server)), scheme_(std::move(scheme)) {
        // A proxy from the environment must not stand between the client and this server.
        setenv("no_proxy", "127.0.0.1", 1);
        // Programs differ in which spelling they read, so both are set. The 1 replaces a value
        // already there, and the setting lasts for the rest of the process.
        setenv("NO_PROXY", "127.0.0.1", 1);
        routes();
        // Binding to any port lets the system pick a free one, so test runs side by side don't
        // collide on a fixed number.
        if (server_->is_valid()) port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ > 0) thread_ = std::thread([this] { server_->listen_after_bind(); });
        for (auto end = std::chrono::steady_clock::now() + kMaxWait;
             port_ > 0 && !server_->is_running() && std::chrono::steady_clock::now() < end;)
            std::this_thread::sleep_for(1ms);
    }
    // release_ comes first so that a handler held in /slow leaves its loop at its next 10 ms
    // check; otherwise the join could wait out the full hold. The join must come before the
    // members go, because the thread uses server_ and the handlers use this object.
    ~LocalServer() {
        release_ = true;
        server_->stop();
        if (thread_.joinable()) thread_.join();
    }
    bool running() const { return port_ > 0 && server_->is_running(); }
    std::string url(const std::string& path) const {
        return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
    }
    int slow_hits() const { return slow_hits_.load(); }

private:
    // In the patterns, matches[1] is the captured part; matches[0] would be the whole path.
    void routes() {
        server_->Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello world", "text/plain");
        });
        server_->Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("page for " + std::string(req.matches[1]), "text/plain");
        });
        server_->Get(R"(/echo/(\w+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("echo " + std::string(req.matches[1]), "text/plain");
        });
        // set_content sends the length ahead of the body, so a client can learn the size before
        // any of it arrives.
        server_->Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "application/octet-stream");
        });
        server_->Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // The provider runs after this handler has returned, and once per chunk, so the count
            // of bytes left lives on the heap and is shared with it.
            auto left = std::make_shared<std::size_t>(std::stoul(req.matches[1]));
            res.set_chunked_content_provider("application/octet-stream", [left](std::size_t, httplib::DataSink& sink) {
                // Sends at most 4096 bytes a call: /chunked/5000 goes out as 4096, then 904, then
                // done. For 0 bytes nothing is written and the first call ends the body.
                std::size_t n = std::min<std::size_t>(*left, 4096);
                // A failed write means the client has gone, for example after giving up at its
                // cap; returning false ends the response.
                if (n > 0 && !sink.write(std::string(n, 'y').data(), n)) return false;
                *left -= n;
                // Marks the end of the chunked body; without it the provider would be called again
                // with nothing left to send.
                if (*left == 0) sink.done();
                return true;
            });
        });
        server_->Get(R"(/redirect/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // n is the number of redirects still to come: /redirect/3 goes through 2 and 1 to 0,
            // which answers, so it costs three redirects and four requests.
            int n = std::stoi(req.matches[1]);
            if (n == 0) res.set_content("landed", "text/plain");
            else res.set_redirect("/redirect/" + std::to_string(n - 1));
        });
        // The first address is an ordinary web one, so only the redirect's target can make the
        // request fail.
        server_->Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        // Holds the answer until the test ends (or 5 s at most).
        server_->Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the hold, so a test that sees the count rise knows its request has
            // reached the server and is being held.
            ++slow_hits_;
            for (int i = 0; i < 500 && !release_; ++i) std::this_thread::sleep_for(10ms);
            res.set_content("late", "text/plain");
        });
    }

    std::unique_ptr<httplib::Server> server_;
    std::string scheme_;
    std::thread thread_;
    int port_ = -1;
    // Atomic, like slow_hits_, because the test's thread and the server's handler threads both use
    // it.
    std::atomic<bool> release_{false};
    std::atomic<int> slow_hits_{0};
};

using test::closed_port;

// True for an empty list.
bool all_done(const std::vector<std::shared_ptr<WebRequest>>& requests) {
    for (const auto& r : requests)
        if (!r->done()) return false;
    return true;
}

// Polls until every request is done, sleeping a little between polls; false after the deadline.
bool poll_until_done(Web& web, const std::vector<std::shared_ptr<WebRequest>>& requests) {
    // Requests move forward on the calling thread through poll(), so sleeping without polling
    // would get nowhere. The check follows the poll, so a request that finishes in it is seen
    // without another sleep.
    for (auto end = std::chrono::steady_clock::now() + kMaxWait; std::chrono::steady_clock::now() < end;) {
        web.poll();
        if (all_done(requests)) return true;
        std::this_thread::sleep_for(2ms);
    }
    return false;
}

// Runs for the whole time given, whatever becomes of the requests; for tests that want one still
// pending.
void poll_for(Web& web, std::chrono::milliseconds how_long) {
    for (auto end = std::chrono::steady_clock::now() + how_long; std::chrono::steady_clock::now() < end;) {
        web.poll();
        std::this_thread::sleep_for(2ms);
    }
}

class WebRequests : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs against a server
    // that didn't start.
    void SetUp() override { ASSERT_TRUE(server.running()); }

    // Only an EXPECT guards the wait, so after a timeout the caller gets a request that is still
    // pending; one that depends on it being done must assert that itself.
    std::shared_ptr<WebRequest> fetch(const std::string& path) {
        auto r = web.get(server.url(path));
        EXPECT_TRUE(poll_until_done(web, {r})) << path;
        return r;
    }

    LocalServer server;  // declared first: it outlives the client's connections
    Web web;
};

}  // namespace

TEST_F(WebRequests, SuccessCarriesStatusAndBody) {
    auto r = fetch("/hello");
    EXPECT_TRUE(r->succeeded());
    EXPECT_FALSE(r->network_error());
    EXPECT_FALSE(r->http_error());
    EXPECT_EQ(r->status(), 200);
    EXPECT_EQ(r->text(), "hello world");
    EXPECT_EQ(r->url(), server.url("/hello"));
    // The test still holds r, so a finished request leaves the active count without having to be
    // dropped.
    EXPECT_EQ(web.active_count(), 0u);
}

class HttpErrors : public WebRequests, public ::testing::WithParamInterface<int> {};

// An error status is still an answer: the status and body arrive, and http_error() and
// network_error() are never both set. The capture starts before the fetch, so the single log line
// falls inside it.
TEST_P(HttpErrors, AreHttpErrorsWithTheirBodyStillReadable) {
    LogCapture log;
    auto r = fetch("/status/" + std::to_string(GetParam()));
    EXPECT_TRUE(r->http_error());
    EXPECT_FALSE(r->network_error());
    EXPECT_FALSE(r->succeeded());
    EXPECT_EQ(r->status(), GetParam());
    EXPECT_EQ(r->text(), "page for " + std::to_string(GetParam()));
    EXPECT_EQ(log.count_containing("answered " + std::to_string(GetParam())), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, HttpErrors, ::testing::Values(400, 404, 500, 503));

TEST_F(WebRequests, ClosedPortIsANetworkError) {
    int port = closed_port();
    ASSERT_GT(port, 0);
    LogCapture log;
    auto r = web.get("http://127.0.0.1:" + std::to_string(port) + "/nothing");
    ASSERT_TRUE(poll_until_done(web, {r}));
    EXPECT_TRUE(r->network_error());
    EXPECT_FALSE(r->http_error());
    // No answer came, so there is no status to report.
    EXPECT_EQ(r->status(), 0);
    EXPECT_FALSE(r->error_text().empty());
    EXPECT_EQ(log.count_containing("failed"), 1);
}

// The scheme is fine, but the host has a space and the port is above 65535, the highest there is.
// The test polls, so it accepts a failure at once or a later one.
TEST_F(WebRequests, MalformedWebAddressIsANetworkError) {
    auto r = web.get("http://exa mple.org:99999/x");
    ASSERT_TRUE(poll_until_done(web, {r}));
    EXPECT_TRUE(r->network_error());
    EXPECT_FALSE(r->error_text().empty());
    EXPECT_EQ(web.active_count(), 0u);
}

TEST_F(WebRequests, ServerThatNeverAnswersTimesOut) {
    // Connecting on the local machine works, so it is the limit on the whole request that runs
    // out, long before /slow lets go at 5 s.
    web.set_options({.connect_timeout_s = 0.5, .timeout_s = 0.5});
    auto r = web.get(server.url("/slow"));
    ASSERT_TRUE(poll_until_done(web, {r}));
    EXPECT_TRUE(r->network_error());
    EXPECT_EQ(r->error_text(), "timed out");
    EXPECT_EQ(r->text(), "");
}

struct BodyCase {
    const char* route;      // "sized" sends a length, "chunked" does not
    std::size_t bytes;
    std::size_t cap;        // 0: the default cap
    bool fits;
};

class BodyCap : public WebRequests, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(BodyCap, ABodyOverTheCapIsANetworkError) {
    const BodyCase& c = GetParam();
    // A cap of 0 can't be passed on, since set_options turns it down with a warning; here it means
    // leaving the options alone.
    if (c.cap) web.set_options({.max_body_bytes = c.cap});
    auto r = fetch("/" + std::string(c.route) + "/" + std::to_string(c.bytes));
    // Stops here if fetch timed out, before the results of a pending request are read.
    ASSERT_TRUE(r->done());
    if (c.fits) {
        EXPECT_TRUE(r->succeeded()) << r->error_text();
        EXPECT_EQ(r->text().size(), c.bytes);
    } else {
        EXPECT_TRUE(r->network_error());
        EXPECT_EQ(r->error_text(), "body too large");
        // Whatever arrived before the cap was passed is not handed out as if it were the body.
        EXPECT_EQ(r->text(), "");
    }
}

// The cap is inclusive: with the default, 262144 bytes fit and 262145 don't. Both routes are tried
// because a sent length gives the size away early, while a chunked body shows it only as it
// arrives. With a cap of 1000, the first 4096-byte chunk of 20000 is already too much.
INSTANTIATE_TEST_SUITE_P(Cases, BodyCap,
                         ::testing::Values(BodyCase{"sized", 256 * 1024, 0, true},
                                           BodyCase{"sized", 256 * 1024 + 1, 0, false},
                                           BodyCase{"chunked", 256 * 1024, 0, true},
                                           BodyCase{"chunked", 256 * 1024 + 1, 0, false},
                                           BodyCase{"sized", 5000, 1000, false},
                                           BodyCase{"chunked", 1000, 1000, true},
                                           BodyCase{"chunked", 20000, 1000, false}));

TEST_F(WebRequests, SeveralRequestsRunAtOnce) {
    // Five fit the test server's accept queue, so none waits for a SYN retry.
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (int i = 0; i < 4; ++i) requests.push_back(web.get(server.url("/echo/n" + std::to_string(i))));
    requests.push_back(web.get(server.url("/status/404")));
    // Nothing has been polled yet, so all five still count as active.
    EXPECT_EQ(web.active_count(), requests.size());
    ASSERT_TRUE(poll_until_done(web, requests));
    // Each request keeps its own answer, in whatever order they finish.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(requests[i]->text(), "echo n" + std::to_string(i));
    EXPECT_TRUE(requests.back()->http_error());
    EXPECT_EQ(web.active_count(), 0u);
}

TEST_F(WebRequests, FollowsUpToThreeRedirectsOnlyToWebAddresses) {
    auto three = fetch("/redirect/3");
    EXPECT_TRUE(three->succeeded());
    EXPECT_EQ(three->text(), "landed");

    // One redirect more than the limit, so the request fails although every hop is a valid web
    // address.
    auto four = fetch("/redirect/4");
    EXPECT_TRUE(four->network_error());

    auto to_file = fetch("/to-file");
    EXPECT_TRUE(to_file->network_error());
    EXPECT_EQ(to_file->text(), "");
}

class RefusedAddress : public WebRequests, public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedAddress, FailsAtOnceWithOneLogLine) {
    LogCapture log;
    auto r = web.get(GetParam());
    EXPECT_TRUE(r->done());  // without a poll
    EXPECT_TRUE(r->network_error());
    EXPECT_EQ(web.active_count(), 0u);
    // Fatal, because the lines after it index the first entry.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::warning);
    EXPECT_NE(log.entries()[0].text.find("refused"), std::string::npos);
    EXPECT_EQ(log.entries()[0].text.find('\n'), std::string::npos);
}

// Covers other schemes, a missing scheme, a missing host and an empty address. The last case has a
// line break inside the address, which must not split the log line.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedAddress,
                         ::testing::Values("file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/",
                                           "javascript:alert(1)", "127.0.0.1/hello", "http://", "", "dict://x\nhttp://y"));

// Letting go of the last handle is how a request is cancelled, so the Web must not keep it alive
// itself.
TEST_F(WebRequests, DroppedRequestIsCancelledAndOthersCarryOn) {
    LogCapture log;
    auto slow = web.get(server.url("/slow"));
    // Waits until the server holds the request, so the drop hits a transfer under way and not one
    // yet to be sent.
    for (auto end = std::chrono::steady_clock::now() + kMaxWait;
         server.slow_hits() == 0 && std::chrono::steady_clock::now() < end;) {
        web.poll();
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_EQ(server.slow_hits(), 1);
    slow.reset();
    // A single poll has to be enough to notice the drop and end the transfer.
    web.poll();
    EXPECT_EQ(web.active_count(), 0u);
    // A dropped request is the caller's choice, so it isn't logged as a failure.
    EXPECT_FALSE(log.contains("failed"));
    EXPECT_EQ(fetch("/hello")->text(), "hello world");
}

TEST_F(WebRequests, PendingRequestsEndCancelledWithTheirSystem) {
    // The Web ends with the lambda while the returned handle lives on. After 20 ms /slow is still
    // holding its answer, so the request is pending at that moment and has to be finished by the
    // Web's end.
    auto r = [&] {
        Web short_lived;
        auto request = short_lived.get(server.url("/slow"));
        poll_for(short_lived, 20ms);
        return request;
    }();
    EXPECT_TRUE(r->done());
    EXPECT_TRUE(r->network_error());
    EXPECT_EQ(r->error_text(), "cancelled");
}

TEST_F(WebRequests, OptionsOutOfRangeKeepTheDefaultsWithAWarning) {
    LogCapture log;
    // Each value is judged by itself and gives its own warning, hence three. NaN compares false
    // with every number, so a plain "below the minimum" check would let it through.
    web.set_options({.connect_timeout_s = -1, .timeout_s = std::nan(""), .max_body_bytes = 0});
    EXPECT_EQ(web.options().connect_timeout_s, eng::WebOptions{}.connect_timeout_s);
    EXPECT_EQ(web.options().timeout_s, eng::WebOptions{}.timeout_s);
    EXPECT_EQ(web.options().max_body_bytes, eng::WebOptions{}.max_body_bytes);
    EXPECT_EQ(log.count(LogLevel::warning), 3);
}

// A TLS server whose self-made certificate nobody vouches for: the reply must not be trusted.
TEST(WebTls, UntrustedCertificateIsANetworkError) {
    // mkdtemp writes the final name over the X's in place, so it needs a writable string, and dir
    // is taken from it only afterwards.
    std::string name = (fs::temp_directory_path() / "mm_tls_XXXXXX").string();
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    fs::path dir = name;
    std::string make_cert = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1"
                            " -addext subjectAltName=IP:127.0.0.1 -keyout " + (dir / "key.pem").string() +
                            " -out " + (dir / "cert.pem").string() + " >/dev/null 2>&1";
    // GTEST_SKIP returns from the test, so the directory is removed first.
    if (std::system(make_cert.c_str()) != 0) {
        fs::remove_all(dir);
        GTEST_SKIP() << "no openssl command to make a certificate";
    }
    {
        // The inner block ends the client and the server before the directory with the key and
        // certificate is removed.
        LocalServer server(std::make_unique<httplib::SSLServer>((dir / "cert.pem").c_str(), (dir / "key.pem").c_str()),
                           "https");
        ASSERT_TRUE(server.running());
        Web web;
        auto r = web.get(server.url("/hello"));
        ASSERT_TRUE(poll_until_done(web, {r}));
        EXPECT_TRUE(r->network_error());
        EXPECT_EQ(r->text(), "");
    }
    fs::remove_all(dir);
}

// ---------------------------------------------------------------- inside the world

namespace {

class WebFetcher : public eng::Component {
public:
    static void describe(eng::Describe<WebFetcher>&) {}
    // The address is taken by value because the routine may still run after its caller's string is
    // gone. The local handle stays in the routine while it waits; without it the request would
    // count as dropped and be cancelled.
    eng::Routine fetch(std::string url) {
        auto request = eng::web().get(std::move(url));
        co_await *request;
        record(*request);
    }
    // Here wait_for takes the handle and gives it back once the request is done, so the routine
    // needs no local one while waiting.
    eng::Routine fetch_with_wait_for(std::string url) {
        auto request = co_await eng::wait_for(eng::web().get(std::move(url)));
        record(*request);
    }
    void record(const WebRequest& r) {
        finished = true;
        status = r.status();
        text = r.text();
        network_error = r.network_error();
    }

    bool finished = false;
    // Tells "never recorded" from the 0 that a network error leaves.
    long status = -1;
    std::string text;
    bool network_error = false;
};

// Steps frames with a short real pause between them until done() holds; false after the deadline.
bool step_until(eng::Runner& r, const std::function<bool()>& done) {
    // Nothing here calls poll(): the frames themselves must move the requests along. The pause
    // gives the server real time to answer between them.
    for (auto end = std::chrono::steady_clock::now() + kMaxWait; std::chrono::steady_clock::now() < end;) {
        r.step(1);
        if (done()) return true;
        std::this_thread::sleep_for(2ms);
    }
    return false;
}

class WebInWorld : public WebRequests {
protected:
    // The files must be in place before start_runner(), since the runner takes its settings from
    // them. The time limit comes from the game's config and the body cap from the settings in the
    // data directory, so both sources are tested.
    void SetUp() override {
        WebRequests::SetUp();
        std::string name = (fs::temp_directory_path() / "mm_web_XXXXXX").string();
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        root_ = name;
        fs::create_directories(root_ / "assets" / "scenes");
        fs::create_directories(root_ / "assets" / "config");
        fs::create_directories(root_ / "data");
        std::ofstream(root_ / "assets" / "config" / "game.json") << R"({"web_timeout_s": 5})";
        std::ofstream(root_ / "assets" / "scenes" / "empty.json") << R"({"objects": []})";
        std::ofstream(root_ / "data" / "settings.json") << R"({"web_max_body_bytes": 4096})";
    }
    void TearDown() override {
        // The runner goes before the directories it was given, and before the server, which
        // belongs to the base class.
        runner.reset();
        std::error_code ec;
        // With the error code, a failed removal doesn't throw out of the teardown.
        fs::remove_all(root_, ec);
    }
    eng::Runner& start_runner() {
        runner = std::make_unique<eng::Runner>(eng::RunnerOptions{.asset_dir = root_ / "assets", .data_dir = root_ / "data"});
        return *runner;
    }

    fs::path root_;
    std::unique_ptr<eng::Runner> runner;
};

}  // namespace
MM_COMPONENT(WebFetcher)

TEST_F(WebInWorld, RoutineResumesOnceItsRequestIsDone) {
    eng::Runner& r = start_runner();
    auto& fetcher = r.world().create_object("fetcher").add_component<WebFetcher>();
    fetcher.start_routine(fetcher.fetch(server.url("/echo/routine")));
    auto& waiter = r.world().create_object("waiter").add_component<WebFetcher>();
    // A 404 also counts as done, so it must wake the routine just as a success does.
    waiter.start_routine(waiter.fetch_with_wait_for(server.url("/status/404")));
    ASSERT_TRUE(step_until(r, [&] { return fetcher.finished && waiter.finished; }));
    EXPECT_EQ(fetcher.status, 200);
    EXPECT_EQ(fetcher.text, "echo routine");
    EXPECT_EQ(waiter.status, 404);
    EXPECT_EQ(waiter.text, "page for 404");
}

TEST_F(WebInWorld, AwaitingAFailedRequestResumesAtOnce) {
    eng::Runner& r = start_runner();
    auto& fetcher = r.world().create_object("fetcher").add_component<WebFetcher>();
    fetcher.start_routine(fetcher.fetch("file:///etc/passwd"));
    // The refused request is done before it is awaited, so the routine runs to its end inside
    // start_routine.
    EXPECT_TRUE(fetcher.finished);  // before any frame
    EXPECT_TRUE(fetcher.network_error);
    EXPECT_EQ(fetcher.status, 0);
}

TEST_F(WebInWorld, WebTakesItsLimitsFromTheSettings) {
    start_runner();
    EXPECT_EQ(eng::web().options().timeout_s, 5.0);
    EXPECT_EQ(eng::web().options().max_body_bytes, 4096u);
    // Neither file sets this one, so it keeps its default.
    EXPECT_EQ(eng::web().options().connect_timeout_s, eng::WebOptions{}.connect_timeout_s);
    // eng::web() gives the running world's own Web, not a separate one.
    EXPECT_EQ(&eng::web(), runner->world().system<Web>());
}

TEST_F(WebInWorld, RequestsOutliveSceneLoads) {
    eng::Runner& r = start_runner();
    ASSERT_TRUE(r.load("empty"));
    auto request = eng::web().get(server.url("/echo/survivor"));
    r.step(1);
    ASSERT_TRUE(r.load("empty"));
    // The one frame may or may not have been enough for the answer, so either count is right as
    // long as it agrees with the request; loading the scene must not cancel it.
    EXPECT_EQ(eng::web().active_count(), request->done() ? 0u : 1u);
    ASSERT_TRUE(step_until(r, [&] { return request->done(); }));
    EXPECT_EQ(request->text(), "echo survivor");
}
