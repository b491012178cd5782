// The radio's cue table against the shipped voice player and the game's code:
// every cue that sounds plays a clip of its own list at its own volume, and
// every trigger name the game sends to the radio is one the radio answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/describe.h"
#include "game/audio/voice_cues.h"
#include "sound_rig.h"

namespace {

namespace fs = std::filesystem;
using voice::Channel;

const eng::PlayRecord* first_voice_play(const eng::RecordingBackend& rec) {
    for (const eng::PlayRecord& p : rec.plays())
        if (p.clip.path.rfind("music/", 0) != 0) return &p;
    return nullptr;
}

TEST(VoiceCueTable, EverySoundingCuePlaysAClipOfItsOwnListAtItsVolume) {
    int sounding = 0;
    for (const voice::Cue& cue : voice::cue_table) {
        if (cue.channel == Channel::silent) continue;
        SCOPED_TRACE(cue.name);
        ++sounding;
        test::SoundStage s;
        s.add_enemy();
        s.rec.clear();
        s.say(cue.name);
        s.say(cue.name);  // the guns are heard on every second shot
        const eng::PlayRecord* play = first_voice_play(s.rec);
        ASSERT_TRUE(play) << "nothing played";

        const std::vector<eng::AssetId>& list = s.voice.clips[cue.slot];
        ASSERT_FALSE(list.empty()) << voice::clip_slots[cue.slot].name << " is not set by the voice player";
        EXPECT_NE(std::find(list.begin(), list.end(), play->clip), list.end())
            << play->clip.path << " is not one of " << voice::clip_slots[cue.slot].name;
        for (const eng::AssetId& clip : list) EXPECT_GT(test::seconds_of(clip.path), 0.0) << clip.path;

        if (cue.volume.generic) {
            EXPECT_FLOAT_EQ(play->volume, s.voice.generic_vol);
        } else {
            EXPECT_GE(play->volume, cue.volume.low);
            EXPECT_LE(play->volume, cue.volume.high);
        }
    }
    EXPECT_EQ(sounding, 33);
}

TEST(VoiceCueTable, EveryClipSlotIsPlayedByACueOrKnownToBeUnplayed) {
    std::set<std::string> unplayed;
    for (std::size_t s = 0; s < voice::clip_slots.size(); ++s) {
        bool used = false;
        for (const voice::Cue& cue : voice::cue_table) used = used || cue.slot == s;
        if (!used) unplayed.insert(voice::clip_slots[s].name);
    }
    // Set by the scene data, played by no trigger.
    EXPECT_EQ(unplayed, (std::set<std::string>{"spwan_sound", "kill_them_all", "spotted_sound"}));
}

// ---------------------------------------------------------------- the game's senders

std::string read_text(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void add_matches(const std::string& text, const std::regex& re, std::set<std::string>& out) {
    for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it) out.insert((*it)[1].str());
}

// The name a message argument stands for: a literal, a shared constant msg::x (common/messages.h),
// or a constant defined in the file as NAME("text").
std::string resolve_name(const std::string& text, const std::string& arg) {
    if (arg.front() == '"') return arg.substr(1, arg.size() - 2);
    std::smatch m;
    if (arg.rfind("msg::", 0) == 0) {
        static const std::string shared = read_text(fs::path(MM_SOURCE_ASSETS).parent_path() / "src" / "game" /
                                                    "common" / "messages.h");
        const std::regex named("\\bName\\s+" + arg.substr(5) + "\\s*\\{\\s*\"(\\w+)\"\\s*\\}");
        return std::regex_search(shared, m, named) ? m[1].str() : "";
    }
    const std::regex constant("\\b" + arg + "\\(\\s*\"(\\w+)\"\\s*\\)");
    return std::regex_search(text, m, constant) ? m[1].str() : "";
}

void add_resolved(const std::string& text, const std::regex& re, std::set<std::string>& out) {
    for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it)
        if (std::string name = resolve_name(text, (*it)[1].str()); !name.empty()) out.insert(name);
}

// Trigger names the game's code sends to the radio: to the tag "interactive_sound" by literal, by
// a constant of it or by the shared tags::interactive_sound, and through a kept reference to the radio object (`sound_player`).
std::set<std::string> names_sent_to_the_radio(const fs::path& src) {
    const std::regex by_literal_tag(R"(send_to_\w+\(\s*"interactive_sound"\s*,\s*(msg::\w+|"\w+"))");
    const std::regex tag_constant(R"((\w+)\(\s*"interactive_sound"\s*\))");
    const std::regex through_reference(R"(sound_player\b.*send_message\(\s*(msg::\w+|"\w+"))");
    // The shared tag table's constant (common/tags.h), used directly or kept in a local name.
    const std::regex copy_of_shared_tag(R"((\w+)\s*=\s*tags::interactive_sound\b)");
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        const fs::path& p = e.path();
        if (!e.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h")) continue;
        if (p.parent_path().filename() == "audio") continue;  // the sound components themselves
        const std::string text = read_text(p);
        add_resolved(text, by_literal_tag, names);
        add_resolved(text, through_reference, names);
        std::set<std::string> tags;
        add_matches(text, tag_constant, tags);
        add_matches(text, copy_of_shared_tag, tags);
        if (text.find("tags::interactive_sound") != std::string::npos) tags.insert("tags::interactive_sound");
        for (const std::string& tag : tags) {
            const std::regex send("send_to_\\w+\\(\\s*" + tag + "\\s*,\\s*((?:\\w+::)*\\w+|\"\\w+\")");
            for (std::sregex_iterator it(text.begin(), text.end(), send), end; it != end; ++it) {
                const std::string name = resolve_name(text, (*it)[1].str());
                EXPECT_FALSE(name.empty()) << p << ": cannot tell what " << (*it)[1].str() << " names";
                if (!name.empty()) names.insert(name);
            }
        }
    }
    return names;
}

TEST(VoiceCueTable, EveryTriggerTheGameSendsIsAnsweredAndSounds) {
    const std::set<std::string> sent =
        names_sent_to_the_radio(fs::path(MM_SOURCE_ASSETS).parent_path() / "src" / "game");
    // The three ways of sending are all still seen, and so are most triggers.
    for (const char* known : {"play_head_shot", "play_fire_sound", "keyboard_sound_play", "start_random_sounds"})
        EXPECT_TRUE(sent.count(known)) << known;
    EXPECT_GE(sent.size(), 19u);

    const eng::TypeInfo* radio = eng::find_type("interactive_sound_player");
    ASSERT_TRUE(radio);
    for (const std::string& name : sent) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(radio->find_method(eng::Name(name.c_str()))) << "the radio has no trigger of that name";
        if (const voice::Cue* cue = voice::find_cue(name)) {
            EXPECT_NE(cue->channel, Channel::silent);
        }
    }
}

}  // namespace
