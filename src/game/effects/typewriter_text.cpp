/*
 * Two typewriters that take the label's text at start and feed it back through
 * effects::reveal_next. TypewriterText types one character whenever its real-time wait is over.
 * TypewriterTextFast combines a timer step and a counter step in one pass, so a pass can type two
 * characters. Both track their place as a byte offset and stop when it reaches the end of the
 * text.
 */
#include "game/effects/typewriter_text.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "game/effects/text_reveal.h"
#include "game/common/find_tagged.h"
#include "game/common/tags.h"

namespace {

constexpr double kEffectWait = 0.0001;  // real seconds

// First frame of both typewriters: the callout player, the label, its text taken and cleared.
void take_label(eng::Component& self, const char* type_name, eng::ObjectRef& sound_player,
                eng::Ref<eng::Text>& label, std::string& whole) {
    if (!sound_player) sound_player = common::tagged(tags::interactive_sound);
    if (!label) label = self.game_object().get_component<eng::Text>();
    eng::Text* text = label.get();
    if (!text) {
        eng::log_warning(std::string(type_name) + " on " + self.game_object().name() + ": no Text label; nothing is typed");
        return;
    }
    // The text must be copied before the label is cleared, since the label holds the only copy.
    whole = text->text;
    text->set_text("");
}

// An empty text fails this test at once, so nothing is typed and no click is sent.
bool has_more(const std::string& whole, int index) { return index >= 0 && static_cast<std::size_t>(index) < whole.size(); }

}  // namespace

// ---------------------------------------------------------------- TypewriterText

void TypewriterText::describe(eng::Describe<TypewriterText>& d) {
    d.field("waitTime", &TypewriterText::waitTime);
    d.field("sound_player", &TypewriterText::sound_player);
    d.field("type", &TypewriterText::type);
    d.field("thisText", &TypewriterText::thisText);
}

void TypewriterText::start() {
    take_label(*this, "TypeWritter", sound_player, thisText, wholeText);
    typewriterText.clear();
    currentIndex = 0;
}

void TypewriterText::update() {
    if (!type && eng::realtime() >= ready_at_) type = true;
    eng::Text* label = thisText.get();
    // Testing for remaining text before the click keeps the sound from going on after the last
    // character.
    if (!label || !type || !has_more(wholeText, currentIndex)) return;
    effects::key_click(sound_player);
    effects::reveal_next(wholeText, currentIndex, typewriterText);
    label->set_text(typewriterText);
    type = false;
    // The wait is measured from this frame, so a late frame is not made up for by typing faster
    // afterwards.
    ready_at_ = eng::realtime() + waitTime;
}

// ---------------------------------------------------------------- TypewriterTextFast

void TypewriterTextFast::describe(eng::Describe<TypewriterTextFast>& d) {
    d.field("typeWrighterR", &TypewriterTextFast::typeWrighterR);
    d.field("type", &TypewriterTextFast::type);
    d.field("sound_player", &TypewriterTextFast::sound_player);
    d.field("this_text", &TypewriterTextFast::this_text);
}

void TypewriterTextFast::start() {
    take_label(*this, "TypeWritterEffect", sound_player, this_text, wholeText);
    typewriterText.clear();
    currentIndex = 0;
}

void TypewriterTextFast::update() {
    if (!wait_ && eng::realtime() >= ready_at_) wait_ = true;
    if (!this_text.get() || !type || !wait_) return;
    wait_ = false;
    ready_at_ = eng::realtime() + kEffectWait;
    waitTimer += eng::delta_time();
    // Normal frames exceed 0.1 ms, so this step types on each pass and the counter step below on
    // every other one: "HELLO" shows as HE, HEL, HELLO.
    if (waitTimer > kEffectWait && has_more(wholeText, currentIndex)) {
        type_one();
        waitTimer = 0.0f;
    }
    if (!has_more(wholeText, currentIndex)) {
        // Ends the typing; update then returns early until type is set again.
        type = false;
    } else if (counter <= 0) {
        type_one();
        ++counter;
    } else {
        counter = 0;
    }
}

void TypewriterTextFast::type_one() {
    effects::key_click(sound_player);
    effects::reveal_next(wholeText, currentIndex, typewriterText);
    if (eng::Text* label = this_text.get()) label->set_text(typewriterText);
}

// Both classes are registered under names other than their C++ names, and start passes those
// registered names to take_label for its warning.
MM_COMPONENT_NAMED(TypewriterText, "TypeWritter")
MM_COMPONENT_NAMED(TypewriterTextFast, "TypeWritterEffect")
