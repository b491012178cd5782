// Mission selection: the campaign buttons (30 missions each) and the mission
// buttons of a campaign page, opened or locked by the stored progress
// "levels_unlocked" each time they are shown. The page on show is the campaign
// in main_menu_1.mission_no, which the menu sets when it shows a page.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

// The campaign buttons: campaign c opens with its first mission, once mission c x 30 is won.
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

// One campaign page: buttons 1 to 30 open up to the progress, the rest locked;
// the newest unlocked mission, when on this page, is highlighted.
class level_selection_locking : public eng::Component {
public:
    static void describe(eng::Describe<level_selection_locking>& d);
    void on_enable() override;

    // Open buttons on the page of `campaign` for `unlocked` missions, `per_campaign` to a page.
    static int open_buttons(int unlocked, int campaign, int per_campaign);

    std::vector<eng::ObjectRef> unlocked_levels;  // indexed 1 to 30
    std::vector<eng::ObjectRef> locked_levels;    // indexed 1 to 30
    std::vector<eng::ObjectRef> newest_marks;     // indexed 1 to 30: the frame around the newest mission
    int levels_unlocked = 1;
    int mission_selected = 0;

private:
    void highlight(int button, bool newest);
};
