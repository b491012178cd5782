// Mission selection: the campaign buttons (30 missions each) and the mission
// buttons of a campaign page, opened or locked by the stored progress
// "levels_unlocked" each time they are shown.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

// The campaign buttons: campaign c opens once c x 30 missions are unlocked.
class mission_sel_locking : public eng::Component {
public:
    static void describe(eng::Describe<mission_sel_locking>& d);
    void on_enable() override;

    std::vector<eng::ObjectRef> mission_locked;    // per campaign
    std::vector<eng::ObjectRef> mission_unlocked;  // per campaign
    int levels_unlocked = 1;

    static int levels_in_mission;  // missions per campaign
    static constexpr int campaigns = 2;
};

// One campaign page: buttons 1 to 30 open up to the progress, the rest locked.
class level_selection_locking : public eng::Component {
public:
    static void describe(eng::Describe<level_selection_locking>& d);
    void on_enable() override;

    // Open buttons on the page of `campaign` for `unlocked` missions, `per_campaign` to a page.
    static int open_buttons(int unlocked, int campaign, int per_campaign);

    std::vector<eng::ObjectRef> unlocked_levels;  // indexed 1 to 30
    std::vector<eng::ObjectRef> locked_levels;    // indexed 1 to 30
    int levels_unlocked = 1;
    int mission_selected = 0;

private:
    void highlight(const eng::ObjectRef& button);
};
