// The typewriter labels and the blinking label: how fast they type, the key
// click per character, real time while paused, and translated (UTF-8) texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/effects/blinking_text.h"
#include "game/effects/typewriter_text.h"
#include "game/effects/effects_fixture.h"

namespace {

// The label's length in bytes after each of `frames` frames.
template <class Effect>
std::vector<std::size_t> lengths_per_frame(fxtest::EffectsScene& s, eng::GameObject& label, int frames) {
    // Each entry is read after its step, so the first one is the length after one frame, not the
    // full text the label started with.
    std::vector<std::size_t> out;
    auto* text = label.get_component<eng::Text>();
    for (int i = 0; i < frames; ++i) {
        s.r.step(1);
        out.push_back(text->text.size());
    }
    return out;
}

// Ten characters take ten frames. The two extra frames show that the label then keeps its length
// and that no further click is sent.
TEST(TypewriterText, TypesTheLabelBackOneCharacterPerFrameWithAClickEach) {
    for (float time_scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(time_scale);
        fxtest::EffectsScene s;
        fxtest::ClickCounter& voice = s.callout_player();
        eng::GameObject& label = s.label("TAKE COVER");
        label.add_component<TypewriterText>();
        // A scale of 0 is the paused game, and the same lengths are expected as at 1, so the
        // typing must not depend on scaled time. The scale is set back before the checks, so it
        // does not outlast this pass.
        eng::set_time_scale(time_scale);
        const auto lengths = lengths_per_frame<TypewriterText>(s, label, 12);
        eng::set_time_scale(1.0f);
        EXPECT_EQ(lengths, (std::vector<std::size_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10}));
        EXPECT_EQ(label.get_component<eng::Text>()->text, "TAKE COVER");
        EXPECT_EQ(voice.clicks, 10);
    }
}

// The steps go 2, 1, 2, 1 and so on: 2, 3, 5, 6, 8, 9. The seventh frame is due two characters but
// only one is left, so it stops at 10.
TEST(TypewriterTextFast, TypesTwoAndOneCharactersOnAlternateFrames) {
    fxtest::EffectsScene s;
    fxtest::ClickCounter& voice = s.callout_player();
    eng::GameObject& label = s.label("0123456789");
    auto& effect = label.add_component<TypewriterTextFast>();
    const auto lengths = lengths_per_frame<TypewriterTextFast>(s, label, 9);
    EXPECT_EQ(lengths, (std::vector<std::size_t>{2, 3, 5, 6, 8, 9, 10, 10, 10}));
    // Clicks follow characters, not frames: ten clicks in seven typing frames.
    EXPECT_EQ(voice.clicks, 10);
    EXPECT_FALSE(effect.type);
}

// Every step of a translated text ends on a character boundary, and each character gets one click.
TEST(Typewriters, RevealWholeCharactersOfTranslatedTexts) {
    struct Case {
        std::string whole;
        int characters;
    };
    // The sizes in bytes differ from the character counts: 6 letters of 2 bytes, 4 signs of 3
    // bytes, then 2 + 3 + 4 + 1 bytes. In the last case 0xC3 announces a second byte that never
    // comes, so it counts as a character of its own and "x" as another.
    const Case cases[] = {{"Привет", 6}, {"射击敌人", 4}, {"é€😀a", 4}, {"\xC3" "x", 2}};  // last: a broken sequence
    for (const Case& c : cases) {
        SCOPED_TRACE(c.whole);
        fxtest::EffectsScene s;
        fxtest::ClickCounter& voice = s.callout_player();
        eng::GameObject& label = s.label(c.whole);
        label.add_component<TypewriterText>();
        auto* text = label.get_component<eng::Text>();
        // The longest text has 6 characters, so the later frames check that the finished text
        // stays whole.
        for (int i = 0; i < 20; ++i) {
            s.r.step(1);
            const std::string& shown = text->text;
            ASSERT_EQ(c.whole.compare(0, shown.size(), shown), 0);
            // A continuation byte has the top bits 10. "П" is D0 9F: a cut after D0 would leave 9F
            // next, and 9F & C0 is 80. The length test comes first because a complete text has no
            // next byte.
            const bool continuation_next =
                shown.size() < c.whole.size() && (static_cast<unsigned char>(c.whole[shown.size()]) & 0xC0u) == 0x80u;
            ASSERT_FALSE(continuation_next) << "cut inside a character after " << shown.size() << " bytes";
        }
        EXPECT_EQ(text->text, c.whole);
        EXPECT_EQ(voice.clicks, c.characters);
    }
}

TEST(Typewriters, AnEmptyLabelOrNoCalloutPlayerTypesQuietly) {
    fxtest::EffectsScene s;
    eng::GameObject& empty = s.label("");
    empty.add_component<TypewriterText>();
    eng::GameObject& silent = s.label("ok");
    silent.add_component<TypewriterTextFast>();
    // This object has no Text at all, and five frames must still log the complaint just once.
    eng::GameObject& bare = s.w.create_object("Bare");
    bare.add_component<TypewriterText>();
    s.r.step(5);
    EXPECT_EQ(empty.get_component<eng::Text>()->text, "");
    EXPECT_EQ(silent.get_component<eng::Text>()->text, "ok");
    EXPECT_EQ(s.r.log().count_containing("TypeWritter on Bare: no Text label"), 1);
}

TEST(BlinkingText, HiddenInTheFirstHalfOfEachSecondAfterTheFirstHalfSecond) {
    fxtest::EffectsScene s;
    eng::GameObject& label = s.label("TAP TO START");
    label.add_component<BlinkingText>();
    auto* text = label.get_component<eng::Text>();
    struct Sample {
        double at;
        bool shown;
    };
    // Each sample lies a quarter of a second from the nearest switch, so a frame more or less does
    // not change the answer.
    const Sample samples[] = {{0.25, true}, {0.75, true}, {1.25, false}, {1.75, true}, {2.25, false}, {2.75, true}};
    double now = 0.0;
    for (const Sample& sample : samples) {
        // The step is the distance from the previous sample, for example 0.75 - 0.25 = 0.5 s.
        s.r.step_seconds(sample.at - now);
        now = sample.at;
        EXPECT_EQ(text->enabled(), sample.shown) << "at " << sample.at << " s";
    }
}

}  // namespace
