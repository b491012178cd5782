// Interned names: tags, message and method names become small integers once,
// so comparisons and dispatch never touch strings on the hot path.
#pragma once
#include <cstddef>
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

// A literal's text as a template argument, for "text"_name.
template <std::size_t N>
struct NameLiteral {
    char text[N]{};
    consteval NameLiteral(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
    }
};

// "damage_is"_name: the name interned once, at the first use of that literal; every later
// use is a load. For call sites that name a message by its text instead of a shared constant.
template <NameLiteral S>
Name operator""_name() {
    static const Name interned(std::string_view(S.text, sizeof S.text - 1));
    return interned;
}

}  // namespace eng
