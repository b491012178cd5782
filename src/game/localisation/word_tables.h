// The nine word tables: one component class per language, one shared instance
// per run through Singleton<T>. Asked for a key, a table sends the named message
// "translated_text_is" with the key's text to the asking object, at once.
#pragma once
#include <string>
#include <vector>

#include "engine/singleton.h"

namespace words {
// Fills `texts` with the table of language `id`; `requested` is the caller's entry count.
void fill_table(std::vector<std::string>& texts, int id, int requested);
// Sends texts[index] as "translated_text_is" to the receiver when the index is in range.
void answer(const std::vector<std::string>& texts, int index, eng::GameObject* receiver);
}  // namespace words

template <class T>
class word_table : public eng::Singleton<T> {
public:
    static void describe(eng::Describe<T>& d) {
        d.template method<&word_table::save_words>("save_words");
        d.template method<&word_table::set__words>("set__words");
    }

    // The property Instance: the table found in the scene or made on first use.
    static T* Instance() { return T::mInstance(); }
    static void set_Instance(eng::Component* value) { T::set_mInstance(value); }

    void save_words(int temp) { set__words(temp); }
    // Rebuilds Texts with every key's text of this language.
    void set__words(int temp) { words::fill_table(Texts, T::language_id, temp); }
    // Answers key `temp` with "translated_text_is"; an index outside the table sends nothing.
    void what_is_translataion(int temp, eng::GameObject* reciever) { words::answer(Texts, temp, reciever); }

    const std::vector<std::string>& texts() const { return Texts; }

private:
    std::vector<std::string> Texts;  // empty until first filled
};

class English : public word_table<English> {
public:
    static constexpr int language_id = 1;
};
class Chinese : public word_table<Chinese> {
public:
    static constexpr int language_id = 2;
};
class Turkish : public word_table<Turkish> {
public:
    static constexpr int language_id = 3;
};
class Russian : public word_table<Russian> {
public:
    static constexpr int language_id = 4;
};
class Arabic : public word_table<Arabic> {
public:
    static constexpr int language_id = 5;
};
class Spanish : public word_table<Spanish> {
public:
    static constexpr int language_id = 6;
};
class Vietnamese : public word_table<Vietnamese> {
public:
    static constexpr int language_id = 7;
};
class Indonesian : public word_table<Indonesian> {
public:
    static constexpr int language_id = 8;
};
class Japanese : public word_table<Japanese> {
public:
    static constexpr int language_id = 9;
};

namespace words {
// Asks the table of language `id` for key `index` on behalf of `receiver`, as a
// label does: Instance, fill, then ask. False for an id outside 1..9 (nothing asked).
bool ask_table(int id, int index, eng::GameObject& receiver);
}  // namespace words
