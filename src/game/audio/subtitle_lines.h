// What the radio says, written out: one line per spoken callout in each of the nine
// languages (in the language panel's order), for the HUD's subtitles. Battle noises
// and clicks have none.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace voice {

struct Subtitle {
    std::string text;            // in reading order
    bool right_to_left = false;  // Arabic: to be shaped for the screen
};

// The line of a callout (its trigger name) in a language id (1..9; English for any other
// id); none for a cue that says nothing.
std::optional<Subtitle> subtitle_line(std::string_view cue, int language);

// The callouts that have a line, for checks over the cue table.
bool has_subtitle(std::string_view cue);

}  // namespace voice
