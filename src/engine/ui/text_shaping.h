// Right-to-left shaping for text widgets that draw left to right: Arabic letters
// take their joined presentation forms and each line comes out in visual order.
// The joining and reordering come from FriBidi when the build links it.
#pragma once
#include <string>
#include <string_view>

namespace eng {

struct RtlOptions {
    bool drop_marks = true;           // remove diacritic marks (harakat and the like)
    bool arabic_indic_digits = true;  // 0-9 become U+0660-U+0669
};

// The UTF-8 text shaped and reordered for a left-to-right widget, line by line.
// Bad UTF-8 bytes become U+FFFD. Without FriBidi the options still apply, the
// letters stay unjoined in reading order, and one warning is logged per run.
std::string shape_rtl(std::string_view utf8, const RtlOptions& options = {});

// True when the build carries FriBidi (joining and reordering work).
bool rtl_shaping_available();

}  // namespace eng
