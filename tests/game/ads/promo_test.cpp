// The more-games link fetched from the promotion server: which page is asked for, which replies
// are taken (a usable link, trimmed) and which leave the previous link, and when it asks again.
#include <chrono>
#include <regex>
#include <thread>

#include "ads_fixture.h"
#include "engine/platform/web.h"
#include "game/ads/remote_more_games.h"
#include "game/ads/remote_more_games_global.h"
#include "game/common/links.h"
#include "promo_server.h"

namespace {

using namespace ads_test;
using namespace std::chrono_literals;

constexpr const char* kDefaultLink = "https://play.example.com/store/apps/dev?id=1";

// Both promotion servers are the one local PromoServer, the second under /two, so a recorded path
// alone tells which kind of fetcher asked. Each settings key ends in the account number it belongs
// to: 3 gives acme on the first server, 2 gives beta on the second.
class PromoFetch : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        eng::settings().set_environment({
            {"MARKSMAN_PROMO_SERVER", server.base()},
            {"MARKSMAN_PROMO_ACCOUNTS_3", "acme"},
            {"MARKSMAN_PROMO_SECOND_SERVER", server.base() + "/two"},
            {"MARKSMAN_PROMO_SECOND_ACCOUNTS_2", "beta"},
        });
        eng::platform().set_runtime_platform(eng::RuntimePlatform::android);
        // The link is a namespace-level variable that outlives the runner, so without this reset a
        // test would start from the link an earlier test fetched.
        links::more_games_link1 = kDefaultLink;
    }

    template <class T>
    T& fetcher(int account) {
        eng::GameObject& o = r.world().create_object("Promo");
        T& f = o.add_component<T>();
        // The cast goes to whatever type the field has, which lets a test pass a number outside
        // the known accounts, such as 21.
        f.account_name_is = static_cast<decltype(f.account_name_is)>(account);
        return f;
    }
    // Steps until no request is under way (or a few seconds of wall time pass).
    void settle() {
        // This frame gives a newly added fetcher the chance to send its request; without it the
        // loop below could see no active request and end at once.
        r.step(1);
        // The replies come over a real connection, so the wait is measured in wall time rather
        // than in frames. Reaching the limit reports nothing here; the caller's own expectations
        // have to catch it.
        for (auto end = std::chrono::steady_clock::now() + 5s;
             eng::web().active_count() > 0 && std::chrono::steady_clock::now() < end;) {
            std::this_thread::sleep_for(2ms);
            r.step(1);
        }
        r.step(2);
    }

    PromoServer server;  // first: it outlives the client's connections
    eng::Runner r;
};

// One reply and the link expected after it: the cleaned body when it is taken, kDefaultLink when
// it is refused.
struct ReplyCase {
    const char* what;
    int status;
    const char* body;
    const char* link_after;
};

TEST_F(PromoFetch, TakesOnlyAUsableLinkAndOtherwiseKeepsThePreviousOne) {
    // The 404 case carries a perfectly good link, so only its status can be the reason for
    // refusing it.
    const ReplyCase cases[] = {
        {"a link with a trailing line break opens without it", 200, "https://play.example.com/dev?id=7\r\n",
         "https://play.example.com/dev?id=7"},
        {"a store link", 200, "market://details?id=com.example.game", "market://details?id=com.example.game"},
        {"a portal page served as 200", 200, "<html><body>Sign in to the Wi-Fi</body></html>", kDefaultLink},
        {"an empty body", 200, "", kDefaultLink},
        {"a script link", 200, "javascript:alert(1)", kDefaultLink},
        {"an error status", 404, "https://play.example.com/other", kDefaultLink},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the default; otherwise the store link taken in the second case
        // would still stand when the portal page is refused, and the comparison would fail.
        links::more_games_link1 = kDefaultLink;
        server.answer(c.status, c.body);
        eng::GameObject& o = fetcher<remote_more_games_global>(3).game_object();
        settle();
        EXPECT_EQ(links::more_games_link1, c.link_after);
        // The fetcher goes before the next case, so that each answer is asked for by one fetcher
        // only.
        eng::destroy(o);
        r.step(1);
    }
    // The page number may be 1, 2 or 3, so the pattern accepts any of them. The account code must
    // appear twice, as the folder and as the start of the file name.
    for (const std::string& path : server.paths())
        EXPECT_TRUE(std::regex_match(path, std::regex("/acme/acme_[123]\\.html"))) << path;
}

TEST_F(PromoFetch, EverySceneLoadAsksAgainAndTheLastAnswerStays) {
    server.answer(200, "https://promo.example.com/first");
    remote_more_games_global& f = fetcher<remote_more_games_global>(3);
    settle();
    ASSERT_EQ(links::more_games_link1, "https://promo.example.com/first");
    // The new answer is in place before either scene load, so both later requests get the same
    // reply and the order in which they finish does not matter.
    server.answer(200, "https://promo.example.com/second");
    f.on_scene_loaded();
    f.on_scene_loaded();
    settle();
    // One request from the start and one from each of the two scene loads make three.
    EXPECT_EQ(server.paths().size(), 3u);
    EXPECT_EQ(links::more_games_link1, "https://promo.example.com/second");
}

TEST_F(PromoFetch, NoRequestOffAndroidOrForAnUnknownAccount) {
    // Account 3 has both a code and a server, so the platform alone can keep this fetcher silent.
    eng::platform().set_runtime_platform(eng::RuntimePlatform::desktop);
    fetcher<remote_more_games_global>(3);
    settle();
    eng::platform().set_runtime_platform(eng::RuntimePlatform::android);
    fetcher<remote_more_games_global>(21);
    fetcher<remote_more_games_global>(4);  // no code in the settings
    settle();
    EXPECT_TRUE(server.paths().empty());
    EXPECT_EQ(links::more_games_link1, kDefaultLink);
    EXPECT_TRUE(r.log().contains("is not one of the 21 accounts"));
}

TEST_F(PromoFetch, SecondFetcherAsksAgainAfterASceneLoadOnlyOnceARequestFailed) {
    server.answer(200, "https://promo.example.com/ok");
    remote_more_games& f = fetcher<remote_more_games>(2);
    settle();
    ASSERT_EQ(server.paths().size(), 1u);
    EXPECT_TRUE(std::regex_match(server.paths()[0], std::regex("/two/beta/beta_[123]\\.html")));
    f.on_scene_loaded();
    settle();
    EXPECT_EQ(server.paths().size(), 1u) << "nothing failed yet";

    server.answer(500, "");
    // Called directly, this asks even though the last request succeeded. The 500 reply then sets
    // can_fetch_url, which is what lets the next scene load ask again.
    f.fetch_new_url();
    settle();
    EXPECT_TRUE(f.can_fetch_url);
    server.answer(200, "https://promo.example.com/again");
    f.on_scene_loaded();
    settle();
    // The three are the first request, the direct call that failed and the scene load after it;
    // the scene load after the first success added none.
    EXPECT_EQ(server.paths().size(), 3u);
    EXPECT_EQ(links::more_games_link1, "https://promo.example.com/again");
}

}  // namespace
