// The SDL2_mixer backend for real, on SDL's "disk" audio driver: a played clip
// ends up as samples in the output file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cstdlib>
#include <fstream>

#include "render/sdl_audio.h"

#include <SDL2/SDL.h>

namespace {
// Writes a mono 16-bit PCM WAV by hand. For 0.3 s, n is 6615 samples, data is 13230 bytes and the
// RIFF size field is 13266. The helpers copy integers in host byte order, so the header is valid
// only on a little-endian machine.
void write_tone(const std::filesystem::path& file, float seconds) {
    const std::uint32_t rate = 22050, n = static_cast<std::uint32_t>(seconds * rate), data = n * 2;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4), u32(36 + data), out.write("WAVE", 4);
    out.write("fmt ", 4), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out.write("data", 4), u32(data);
    // The peak of 8000 stays well above the threshold of 1000 tested at the end. Casting through
    // int16_t first keeps the bit pattern of negative samples.
    for (std::uint32_t i = 0; i < n; ++i) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.2))));
}
}  // namespace

TEST(SdlAudio, APlayedClipIsMixedIntoTheOutput) {
    auto dir = std::filesystem::temp_directory_path() / "marksman-sdl-audio";
    // An out.raw left by an earlier run could otherwise satisfy the loudness check.
    std::filesystem::remove_all(dir);
    write_tone(dir / "audio" / "ui" / "click.wav", 0.3f);
    auto out = dir / "out.raw";
    // SDL reads these variables when audio starts, so they must be set before the backend opens.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    {
        render::SdlAudioBackend backend;
        std::string error;
        ASSERT_TRUE(backend.open(dir / "audio", error)) << error;
        eng::AssetId clip;
        ASSERT_TRUE(eng::AssetId::parse("clip:ui/click", clip));
        int voice = backend.play(clip, 1.0f, 1.0f, false);
        ASSERT_NE(voice, 0);
        EXPECT_TRUE(backend.is_playing(voice));
        // Leaves the mixer longer than the 300 ms clip needs to play out.
        SDL_Delay(400);
        eng::AssetId missing;
        eng::AssetId::parse("clip:ui/none", missing);
        EXPECT_EQ(backend.play(missing, 1.0f, 1.0f, false), 0);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::ifstream in(out, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    bool loud = false;
    // Reads the output as 16-bit samples; the bound i + 1 drops an odd last byte.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::int16_t s;
        std::memcpy(&s, &bytes[i], 2);
        if (std::abs(s) > 1000) loud = true;
    }
    EXPECT_TRUE(loud) << "the tone reached the disk driver (" << bytes.size() << " bytes)";
    std::filesystem::remove_all(dir);
}
