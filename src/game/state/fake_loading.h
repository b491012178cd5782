// The start-up loading bar: once its panel is shown it fills over the stored
// "fake_loading_time_factor" seconds of game time, then lets the main menu,
// loaded in the background meanwhile, take over.
#pragma once
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
class Image;
}  // namespace eng

class preloadingscene;

class fake_loading : public eng::Component {
public:
    static void describe(eng::Describe<fake_loading>& d);
    void on_enable() override;
    void update() override;

    // Makes the bar a horizontally filled image, empty, and arms it.
    void AssignImage();

    static constexpr float default_time = 6.0f;

    float timeToLoad = 5.0f;  // then the time the bar has run
    eng::Ref<eng::Image> buttonToLoad;
    bool canRun = true;
    float originalTime = 0.0f;  // how long the bar runs
    eng::Ref<preloadingscene> preloadingscene_script;
};
