// The main menu. For now only its static switch that turns the country check
// off (set by the start-up in development builds).
#pragma once

class main_menu_1 {
public:
    // When set, the country check never excludes the device.
    static bool ignore_country;
};
