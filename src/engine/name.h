// Interned names: tags, message and method names become small integers once,
// so comparisons and dispatch never touch strings on the hot path.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

class Name {
public:
    Name() = default;
    Name(std::string_view text);           // interns (allocates only the first time)
    Name(const char* text) : Name(std::string_view(text)) {}
    Name(const std::string& text) : Name(std::string_view(text)) {}

    // Looks a name up without interning; an unknown text gives the empty Name.
    static Name find(std::string_view text);

    std::uint32_t id() const { return id_; }
    bool empty() const { return id_ == 0; }
    const std::string& str() const;
    friend bool operator==(Name a, Name b) { return a.id_ == b.id_; }
    friend bool operator!=(Name a, Name b) { return a.id_ != b.id_; }
    friend bool operator<(Name a, Name b) { return a.id_ < b.id_; }

private:
    std::uint32_t id_ = 0;  // 0 is the empty name
};

}  // namespace eng
