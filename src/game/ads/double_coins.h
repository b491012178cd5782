// The offer button of the mission result panel (tag "double_coins"): on phones it shows itself
// only while some network has a rewarded video ready; pressed, it asks the orchestrator for one
// and hides itself. The orchestrator pays the doubled coins once the video is done.
#pragma once
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

class ads_calling;

class double_coins : public eng::Component {
public:
    static void describe(eng::Describe<double_coins>& d);
    void start() override;

    void check_again_for_ad_avail();
    void double_coins_pressed();

    eng::Ref<ads_calling> vidnet_ads_script;
};
