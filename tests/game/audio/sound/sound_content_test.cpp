// The shipped sound content: the two prefabs load, tag themselves as the game
// looks them up, and every clip they name is a readable WAV in a small folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/object.h"
#include "engine/log.h"
#include "engine/runner.h"
#include "engine/scene_loader.h"
#include "engine/world.h"
#include "game/audio/ingame_music.h"
#include "game/audio/interactive_sound_player.h"
#include "game/mission/game_manager.h"

namespace {

namespace fs = std::filesystem;

// A file that can't be opened gives an empty string and no error, so callers have to notice
// missing text themselves.
std::string read_text(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The test never sets a tag, so finding the objects by tag shows that the prefabs bring their own.
// The frame between gives their components time to start. The log is checked once at the end and
// covers both prefabs.
TEST(SoundContent, PrefabsLoadAndTagThemselves) {
    eng::Runner r;
    const std::pair<const char*, const char*> prefab_tags[] = {{"audio/voice_player", "interactive_sound"},
                                                               {"audio/music_player", "ingame_music"}};
    for (const auto& [prefab, tag] : prefab_tags) {
        ASSERT_TRUE(r.world().instantiate(r.world().load_prefab(prefab))) << prefab;
        r.step();
        EXPECT_TRUE(r.world().find_with_tag(eng::Name(tag))) << tag;
    }
    EXPECT_EQ(r.log().count(eng::LogLevel::error), 0);
    EXPECT_EQ(r.log().count(eng::LogLevel::warning), 0);
}

// The links are made in the running scene, not by the test: after three frames the music must have
// found the game manager, and the radio must point at this very music object. Both components
// start their messages with their own name, so the last two checks catch any complaint from
// either.
TEST(SoundContent, TheMissionScenesRadioAndMusicFindTheHudAndPlay) {
    eng::Runner r;
    ASSERT_TRUE(r.load("1"));
    eng::World& w = r.world();
    eng::GameObject* music = w.find("ingame_music");
    eng::GameObject* voice = w.find("interactive_sound");
    r.step(3);
    ASSERT_TRUE(music && voice);
    EXPECT_TRUE(music->get_component<ingame_music>()->game_manager_script);
    EXPECT_TRUE(music->get_component<eng::AudioSource>()->is_playing());
    EXPECT_EQ(voice->get_component<interactive_sound_player>()->main_menu_music.get(), music);
    EXPECT_EQ(r.log().count_containing("interactive_sound_player:"), 0);
    EXPECT_EQ(r.log().count_containing("ingame_music:"), 0);
}

TEST(SoundContent, EveryNamedClipIsAReadableWav) {
    const fs::path assets = eng::World::default_asset_dir();
    // The captured part is the path below the audio folder without its extension:
    // "clip:voice/head_shot" leads to audio/voice/head_shot.wav. A name with other characters,
    // such as a hyphen, doesn't match and would go unchecked.
    const std::regex clip_id("\"clip:([A-Za-z0-9_/]+)\"");
    int clips = 0;
    for (const char* prefab : {"audio/voice_player", "audio/music_player"}) {
        const std::string text = read_text(assets / "prefabs" / (std::string(prefab) + ".json"));
        // The counter goes up for each mention, so a clip named twice is counted and checked
        // twice.
        for (std::sregex_iterator it(text.begin(), text.end(), clip_id), end; it != end; ++it, ++clips) {
            const fs::path wav = assets / "audio" / ((*it)[1].str() + ".wav");
            EXPECT_GT(eng::wav_length_seconds(wav), 0.0f) << wav;
        }
    }
    // Keeps the test from passing on nothing: an unreadable prefab yields no matches, and the loop
    // alone would then report no failure.
    EXPECT_GT(clips, 40);
}

TEST(SoundContent, TheClipsFieldRefusesUnknownNamesAndTheWrongForm) {
    struct Case {
        const char* clips;
        const char* expected;
    };
    // One row for each way the field can be wrong: a misspelled name, a list where one clip is
    // wanted, one clip where a list is wanted, and a list in place of the whole object. Each
    // message gives the path to the exact spot.
    const Case cases[] = {
        {R"({"head_shoot": "clip:voice/head_shot"})", "fields/clips/head_shoot: expected a known clip name"},
        {R"({"head_shot": ["clip:voice/head_shot"]})", "fields/clips/head_shot: expected an asset id"},
        {R"({"mans_left": "clip:voice/mans_left_1"})", "fields/clips/mans_left: expected an array"},
        {R"(["clip:voice/head_shot"])", "fields/clips: expected an object of clip names"},
    };
    eng::Runner r;
    for (const Case& c : cases) {
        // A fresh capture for each row, so a message from an earlier row can't satisfy this one.
        eng::LogCapture log;
        const std::string prefab = std::string(R"({"name": "radio", "components": [{"type": "interactive_sound_player",
                                                   "fields": {"clips": )") + c.clips + "}}]}";
        // One bad clip entry refuses the whole prefab; it isn't loaded with that clip left out.
        EXPECT_FALSE(eng::parse_prefab(r.world(), prefab, "radio.json", "radio")) << c.clips;
        EXPECT_TRUE(log.contains(c.expected)) << c.clips << "\n got: "
                                              << (log.entries().empty() ? "" : log.entries()[0].text);
    }
}

TEST(SoundContent, TheSoundFoldersStayUnderThreeMegabytes) {
    const fs::path audio = eng::World::default_asset_dir() / "audio";
    std::uintmax_t bytes = 0;
    // Only these three folders count toward the limit, including their subfolders. A missing
    // folder makes the iterator throw, which fails the test.
    for (const char* dir : {"voice", "ui", "music"})
        for (const auto& e : fs::recursive_directory_iterator(audio / dir))
            if (e.is_regular_file()) bytes += e.file_size();
    // The limit is 3 × 1024 × 1024 = 3,145,728 bytes, and the total must stay below it.
    EXPECT_LT(bytes, 3u * 1024u * 1024u);
}

}  // namespace
