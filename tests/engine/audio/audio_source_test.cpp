// AudioSource through the recording backend: what is played, at what volume, for how long.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/describe.h"
#include "engine/runner.h"

namespace {

// A silent mono 16-bit WAV of the given length.
void write_wav(const std::filesystem::path& file, float seconds) {
    // Each sample takes 2 bytes, so a second takes 16000 bytes and the 0.5 s clip of the fixture
    // has 8000 bytes of data.
    const std::uint32_t rate = 8000, byte_rate = rate * 2;
    const std::uint32_t data = static_cast<std::uint32_t>(seconds * byte_rate);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    // Copies the integer's bytes as they lie in memory, which is the order WAV expects on a
    // little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus the data,
    // 8036 for half a second.
    out.write("RIFF", 4), u32(36 + data), out.write("WAVE", 4);
    // A 16-byte format block: PCM, one channel, the sample rate, the byte rate, 2 bytes per frame
    // and 16 bits per sample.
    out.write("fmt ", 4), u32(16), u16(1), u16(1), u32(rate), u32(byte_rate), u16(2), u16(16);
    out.write("data", 4), u32(data);
    std::string silence(data, '\0');
    out.write(silence.data(), data);
}

struct Audio : ::testing::Test {
    std::filesystem::path assets =
        std::filesystem::temp_directory_path() / ("marksman-audio-test-" + std::to_string(::getpid()));
    std::unique_ptr<eng::Runner> runner;
    eng::AudioSource* source = nullptr;
    // The clip is written before the runner exists, so it is on disk whenever the engine looks for
    // it. With a fixed step of 0.1 s, step(n) advances n tenths of a second.
    void SetUp() override {
        write_wav(assets / "audio" / "voice" / "go.wav", 0.5f);
        eng::RunnerOptions o;
        o.asset_dir = assets;
        o.fixed_dt = 0.1f;
        runner = std::make_unique<eng::Runner>(o);
        source = &runner->world().create_object("speaker").add_component<eng::AudioSource>();
        eng::AssetId::parse("clip:voice/go", source->clip);
    }
    void TearDown() override {
        // The runner goes first, so nothing of the engine is still running when its asset folder
        // is deleted. It takes the world with it, and source must not be used after this.
        runner.reset();
        std::filesystem::remove_all(assets);
    }
    eng::RecordingBackend& rec() { return *eng::audio().recording(); }
};

}  // namespace

TEST_F(Audio, APlayLastsTheClipsLengthAndIsRecorded) {
    source->volume = 0.8f;
    source->play();
    EXPECT_TRUE(source->is_playing());
    // Four steps make 0.4 s, short of the clip's 0.5 s, and two more make 0.6 s. Neither check
    // falls on 0.5 exactly, where float rounding would decide the result.
    runner->step(4);
    EXPECT_TRUE(source->is_playing());
    runner->step(2);
    EXPECT_FALSE(source->is_playing());
    ASSERT_EQ(rec().plays().size(), 1u);
    EXPECT_EQ(rec().plays()[0].clip.path, "voice/go");
    EXPECT_FLOAT_EQ(rec().plays()[0].volume, 0.8f);
}

TEST_F(Audio, LoopsPlayUntilStoppedOrDisabled) {
    source->loop = true;
    source->play();
    // Two seconds, four times the clip's length.
    runner->step(20);
    EXPECT_TRUE(source->is_playing());
    source->set_enabled(false);
    EXPECT_FALSE(source->is_playing());
}

TEST_F(Audio, OneShotsScaleTheVolumeAndMuteSilences) {
    source->volume = 0.5f;
    source->play_one_shot(source->clip, 0.5f);
    source->mute = true;
    source->play_one_shot(source->clip, 1.0f);
    // The muted shot is still recorded, with volume 0, so muting shows in the volume and not in
    // the number of plays. The first shot has 0.5 * 0.5 = 0.25.
    ASSERT_EQ(rec().plays().size(), 2u);
    EXPECT_FLOAT_EQ(rec().plays()[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(rec().plays()[1].volume, 0.0f);
}

TEST_F(Audio, NothingPlaysWithoutAClipOrOnAnInactiveObject) {
    source->clip = {};
    source->play();
    EXPECT_FALSE(source->is_playing());
    // The clip is put back so that the inactive object is the only thing left to prevent the
    // second play. The count at the end covers both attempts.
    eng::AssetId::parse("clip:voice/go", source->clip);
    source->game_object().set_active(false);
    source->play();
    EXPECT_EQ(rec().plays().size(), 0u);
}

TEST(WavLength, ReadsTheHeaderAndRejectsOtherFiles) {
    auto file = std::filesystem::temp_directory_path() / ("marksman-wav-length-" + std::to_string(::getpid()) + ".wav");
    write_wav(file, 1.25f);
    EXPECT_NEAR(eng::wav_length_seconds(file), 1.25f, 1e-3f);
    // Opening the stream empties the WAV written above, and the temporary closes at the end of the
    // statement, so the text is on disk before the next read. A negative length is how a failure
    // is reported.
    std::ofstream(file) << "not a wav";
    EXPECT_LT(eng::wav_length_seconds(file), 0.0f);
    std::filesystem::remove(file);
}
