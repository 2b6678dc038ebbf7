// Voices on the mixer with the dummy audio driver: what plays, what stops, what waits.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "backends/sdl/voice_channels.hpp"
#include "sdl/sdl_test_support.hpp"

namespace sky::sdl::test {
namespace {

class SdlAudio : public ::testing::Test {
protected:
    void SetUp() override {
        useHeadlessDrivers();
        writeWav(dir.path() / "tone.wav");
        SdlOptions options = headlessOptions();
        options.assetsRoot = dir.path();
        backend = makeSdlBackend(options);
        int rate = 0, channels = 0;
        Uint16 format = 0;
        if (!Mix_QuerySpec(&rate, &format, &channels)) GTEST_SKIP() << "no audio device, not even the dummy one";
    }

    // One frame's list with one command, as a frame with one sound sends it.
    void play(int voice, const std::filesystem::path& clip, bool loop, float volume) {
        backend.sound->play({{.op = SoundCommand::Op::play, .voice = voice, .clip = clip, .loop = loop, .volume = volume}});
    }
    void stop(int voice) { backend.sound->play({{.op = SoundCommand::Op::stop, .voice = voice}}); }

    ScratchDir dir;
    Backend backend;
};

TEST_F(SdlAudio, VoicesPlayStopAndPause) {
    play(1, "tone.wav", true, 1.0f);
    play(2, dir.path() / "tone.wav", true, 0.5f);
    EXPECT_EQ(Mix_Playing(-1), 2);

    play(1, "tone.wav", true, 0.25f);  // a voice restarts on its own channel
    EXPECT_EQ(Mix_Playing(-1), 2);

    stop(1);
    EXPECT_EQ(Mix_Playing(-1), 1);
    stop(1);  // stopping twice is harmless
    stop(99);
    EXPECT_EQ(Mix_Playing(-1), 1);

    backend.sound->pause(true);
    EXPECT_EQ(Mix_Paused(-1), 1);
    play(3, "tone.wav", true, 1.0f);  // started in the background: waits too
    EXPECT_EQ(Mix_Paused(-1), 2);
    backend.sound->pause(false);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(Mix_Playing(-1), 2);

    // A list is played in its order: a sound started and stopped in one frame ends stopped,
    // one stopped and started again ends playing.
    backend.sound->play({{.op = SoundCommand::Op::play, .voice = 5, .clip = "tone.wav", .loop = true},
                         {.op = SoundCommand::Op::stop, .voice = 5},
                         {.op = SoundCommand::Op::stop, .voice = 2},
                         {.op = SoundCommand::Op::play, .voice = 2, .clip = "tone.wav", .loop = true}});
    EXPECT_EQ(Mix_Playing(-1), 2);
    backend.sound->play({});  // a frame without sounds changes nothing
    EXPECT_EQ(Mix_Playing(-1), 2);
}

TEST_F(SdlAudio, AMissingClipIsReportedOnceAndSilencesItsVoice) {
    play(4, "tone.wav", true, 1.0f);
    testing::internal::CaptureStderr();
    play(4, "nothing.wav", false, 1.0f);
    play(4, "nothing.wav", false, 1.0f);
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(linesMentioning(log, "nothing.wav"), 1) << log;
}

TEST_F(SdlAudio, MoreVoicesThanChannelsAllPlay) {
    for (int voice = 0; voice < 100; ++voice) play(voice, "tone.wav", true, 0.1f);
    EXPECT_EQ(Mix_Playing(-1), 100);
}

TEST(VoiceChannels, ChannelsPassOnOnlyWhenTheirSoundHasEnded) {
    VoiceChannels channels(2);
    std::vector<bool> playing{true, true};
    const auto isPlaying = [&](int channel) { return bool(playing[std::size_t(channel)]); };

    EXPECT_EQ(channels.acquire(10, isPlaying), 0);
    EXPECT_EQ(channels.acquire(11, isPlaying), 1);
    EXPECT_EQ(channels.acquire(10, isPlaying), 0);
    EXPECT_EQ(channels.acquire(12, isPlaying), std::nullopt);

    playing[0] = false;
    EXPECT_EQ(channels.acquire(12, isPlaying), 0);
    // Voice 10's sound ended and its channel went on: stopping 10 must not cut off 12.
    EXPECT_EQ(channels.release(10), std::nullopt);
    EXPECT_EQ(channels.release(12), 0);

    channels.grow(3);
    playing = {true, true, true};
    EXPECT_EQ(channels.acquire(13, isPlaying), 0);
    EXPECT_EQ(channels.acquire(14, isPlaying), 2);
}

}  // namespace
}  // namespace sky::sdl::test
