/*
 * Reads whole files byte for byte and makes short, single-line copies of text for the log.
 */
#include "engine/text_util.h"

#include <fstream>
#include <sstream>

namespace eng {

bool read_text_file(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

std::string loggable(std::string_view text, std::size_t max_bytes) {
    std::string out(text.substr(0, max_bytes));
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and be
    // blanked.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    if (text.size() > max_bytes) out += "...";
    return out;
}

}  // namespace eng
