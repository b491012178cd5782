// The start-up scene's controller. When created it switches a development
// build into test mode and detaches the long-lived service objects; on its
// first frame it writes the first-run defaults, starts loading the main menu in
// the background, and either asks for consent (first run only) or shows the
// loading bar, whose end lets the main menu take over.
#pragma once
#include <memory>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
class AsyncLoad;
}  // namespace eng

class preloadingscene : public eng::Component {
public:
    static void describe(eng::Describe<preloadingscene>& d);
    void awake() override;
    void start() override;

    // The consent dialog's accept button; the argument is not used.
    void yes_consent(int temp);
    // Shows the loading panel, which runs the bar.
    void start_loading();
    // Lets the main menu activate as soon as it has loaded.
    void now_start();
    void set_player_prefs();
    void MakeTestingModeEnable();

    static constexpr int consent_to_ask = 1;
    static constexpr int consent_given = 2;
    static constexpr int normal_coins = 10;
    static constexpr int test_coins = 999999;
    static constexpr int test_coins_not_increased = 20;
    static constexpr int test_release_year = 2010;

    eng::ObjectRef loading_panel;
    eng::ObjectRef dialog;
    eng::ObjectRef ads_obj;
    eng::ObjectRef date_checker;
    bool doNotIncreaseCoins = false;
    bool doNotReplaceTestingIds = false;
    bool doNotAlterDateChecker = false;

    bool can_ignore_country = false;
    int default_coins = normal_coins;
    std::shared_ptr<eng::AsyncLoad> asyncOperation;

private:
    void detach_long_lived();
};
