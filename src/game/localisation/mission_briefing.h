// The start panel's briefing line: the label shows the line of the mission being
// played (word key "Brief<n>") in the stored language, through the label's own
// Language_Changer, which shapes Arabic. Without a stored language it shows English.
#pragma once
#include "engine/component.h"

namespace eng {
template <class T>
class Describe;
}

class mission_briefing : public eng::Component {
public:
    static void describe(eng::Describe<mission_briefing>& d);
    void on_enable() override;
};

namespace words {
// The word key of mission n's briefing line, or -1 for a number without one.
int briefing_key(int mission);
}  // namespace words
