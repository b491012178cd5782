// The main menu header's own component: it marks the header and does nothing
// else; the bar's behaviour is Level_Bar_Filling's.
#pragma once
#include "engine/component.h"

class HeaderLevelBar : public eng::Component {};
