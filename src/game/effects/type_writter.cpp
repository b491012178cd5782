/*
 * Types a label's text back character by character, in two variants that share take_label and
 * has_more. start moves the text out of the label, and update appends the next character, sends a
 * click and writes the longer text to the label. Both keep in ready_at_ the real time before which
 * nothing more is typed.
 */
#include "game/effects/type_writter.h"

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
    // Assigned references are kept; the lookups fill in only empty ones.
    if (!sound_player) sound_player = common::tagged(tags::interactive_sound);
    if (!label) label = self.game_object().get_component<eng::Text>();
    eng::Text* text = label.get();
    if (!text) {
        eng::log_warning(std::string(type_name) + " on " + self.game_object().name() + ": no Text label; nothing is typed");
        return;
    }
    whole = text->text;
    text->set_text("");
}

// The sign is checked before the cast, which would turn a negative index into a huge size.
bool has_more(const std::string& whole, int index) { return index >= 0 && static_cast<std::size_t>(index) < whole.size(); }

}  // namespace

// ---------------------------------------------------------------- TypeWritter

void TypeWritter::describe(eng::Describe<TypeWritter>& d) {
    d.field("waitTime", &TypeWritter::waitTime);
    d.field("sound_player", &TypeWritter::sound_player);
    d.field("type", &TypeWritter::type);
    d.field("thisText", &TypeWritter::thisText);
}

void TypeWritter::start() {
    take_label(*this, "TypeWritter", sound_player, thisText, wholeText);
    typewriterText.clear();
    currentIndex = 0;
}

void TypeWritter::update() {
    // type is also the ready flag: it is cleared after each character and set again when ready_at_
    // is reached. At most one character appears per frame, however short waitTime is.
    if (!type && eng::realtime() >= ready_at_) type = true;
    eng::Text* label = thisText.get();
    if (!label || !type || !has_more(wholeText, currentIndex)) return;
    effects::key_click(sound_player);
    effects::reveal_next(wholeText, currentIndex, typewriterText);
    label->set_text(typewriterText);
    type = false;
    ready_at_ = eng::realtime() + waitTime;
}

// ---------------------------------------------------------------- TypeWritterEffect

void TypeWritterEffect::describe(eng::Describe<TypeWritterEffect>& d) {
    d.field("typeWrighterR", &TypeWritterEffect::typeWrighterR);
    d.field("type", &TypeWritterEffect::type);
    d.field("sound_player", &TypeWritterEffect::sound_player);
    d.field("this_text", &TypeWritterEffect::this_text);
}

void TypeWritterEffect::start() {
    take_label(*this, "TypeWritterEffect", sound_player, this_text, wholeText);
    typewriterText.clear();
    currentIndex = 0;
}

void TypeWritterEffect::update() {
    if (!wait_ && eng::realtime() >= ready_at_) wait_ = true;
    if (!this_text.get() || !type || !wait_) return;
    wait_ = false;
    ready_at_ = eng::realtime() + kEffectWait;
    // This adds game time, unlike the gate above. While delta_time is zero the first step below
    // rests, and only the counter step types, on every second pass.
    waitTimer += eng::delta_time();
    if (waitTimer > kEffectWait && has_more(wholeText, currentIndex)) {
        type_one();
        waitTimer = 0.0f;
    }
    // Checked again because the step above may have typed the last character. From counter 0 with
    // ordinary frame times, "ABCD" shows as AB, ABC, ABCD, and the third pass switches type off.
    if (!has_more(wholeText, currentIndex)) {
        type = false;
    } else if (counter <= 0) {
        type_one();
        ++counter;
    } else {
        counter = 0;
    }
}

void TypeWritterEffect::type_one() {
    effects::key_click(sound_player);
    effects::reveal_next(wholeText, currentIndex, typewriterText);
    if (eng::Text* label = this_text.get()) label->set_text(typewriterText);
}

MM_COMPONENT(TypeWritter)
MM_COMPONENT(TypeWritterEffect)
