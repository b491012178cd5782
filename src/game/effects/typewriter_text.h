// Typewriter labels: the label's text is cleared on the first frame and typed
// back with a key click per character, on real time so it types while paused:
// one character a frame, or (TypewriterTextFast) two and one on alternate frames.
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
class Text;
class RectTransform;
}  // namespace eng

class TypewriterText : public eng::Component {
public:
    static void describe(eng::Describe<TypewriterText>& d);
    void start() override;
    void update() override;

    float waitTime = 0.0001f;  // real seconds between characters
    std::string wholeText;
    std::string typewriterText;  // what is shown so far
    int currentIndex = 0;        // byte offset of the next character in wholeText
    eng::ObjectRef sound_player;  // the voice callout player (tag "interactive_sound")
    int counter = 0;
    bool type = true;
    eng::Ref<eng::Text> thisText;  // its own object's label when left empty

private:
    double ready_at_ = 0.0;
};

class TypewriterTextFast : public eng::Component {
public:
    static void describe(eng::Describe<TypewriterTextFast>& d);
    void start() override;
    void update() override;

    float waitTimer = 0.0f;
    std::string wholeText;
    std::string typewriterText;
    eng::Ref<eng::RectTransform> typeWrighterR;  // not used
    bool type = true;
    int currentIndex = 0;  // byte offset of the next character in wholeText
    eng::ObjectRef sound_player;
    int counter = 0;
    eng::Ref<eng::Text> this_text;
    bool wait_ = true;

private:
    void type_one();
    double ready_at_ = 0.0;
};
