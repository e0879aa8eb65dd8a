#include "platform/sound/midi_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/tempdir.h"

namespace tessel {
namespace {

// A format-0 MIDI file of one track: a piano plays middle C for half a
// second (480 ticks per quarter note at the default 120 beats per minute),
// then the track ends a quarter second later.
std::string OneNoteFile() {
  const std::string track = std::string("\x00\xC0\x00", 3)             // program 0, piano
                            + std::string("\x00\x90\x3C\x64", 4)       // note on C4
                            + std::string("\x83\x60\x80\x3C\x40", 5)   // 480 ticks, note off
                            + std::string("\x81\x70\xFF\x2F\x00", 5);  // 240 ticks, end
  std::string file("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xE0", 14);
  file += "MTrk";
  const auto n = static_cast<unsigned>(track.size());
  file += static_cast<char>(n >> 24);
  file += static_cast<char>((n >> 16) & 0xFF);
  file += static_cast<char>((n >> 8) & 0xFF);
  file += static_cast<char>(n & 0xFF);
  return file + track;
}

int Peak(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
  int peak = 0;
  for (std::size_t i = from; i < to && i < samples.size(); ++i)
    peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  return peak;
}

class MidiSynthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string font = MidiSynth::FindSoundFont();
    ASSERT_FALSE(font.empty()) << "no General MIDI SoundFont (scripts/deps.sh installs one)";
    ASSERT_TRUE(synth.LoadSoundFont(font)) << font;
  }
  // Renders up to `seconds` of the file in blocks, until it has finished.
  std::vector<std::int16_t> RenderAll(int seconds) {
    std::vector<std::int16_t> all;
    std::vector<std::int16_t> block(2 * 512);
    for (int i = 0; i < seconds * synth.SampleRate() / 512 && !synth.Finished(); ++i) {
      synth.Render(block.data(), 512);
      all.insert(all.end(), block.begin(), block.end());
    }
    return all;
  }

  MidiSynth synth{22050};
};

TEST_F(MidiSynthTest, RendersAMidiFileIntoSoundThatEnds) {
  test::TempDir dir;
  ASSERT_TRUE(synth.Load(dir.write("note.mid", OneNoteFile()).string()));
  synth.Start();
  std::vector<std::int16_t> samples = RenderAll(10);

  // The note sounds during its half second, and the file comes to its end
  // within a few seconds.
  const std::size_t halfSecond = static_cast<std::size_t>(synth.SampleRate());  // stereo values
  EXPECT_GT(Peak(samples, 0, halfSecond), 200);
  EXPECT_TRUE(synth.Finished());
  EXPECT_LT(samples.size(), static_cast<std::size_t>(2 * 5 * synth.SampleRate()));

  // Played again from the start, it sounds again.
  synth.Rewind();
  synth.Start();
  EXPECT_GT(Peak(RenderAll(1), 0, halfSecond), 200);
}

TEST_F(MidiSynthTest, VolumeScalesEachSideAndAHeldFileIsSilent) {
  ASSERT_TRUE(synth.LoadBytes(OneNoteFile()));
  synth.SetVolume(100, 0);
  synth.Start();
  std::vector<std::int16_t> block(2 * 4096);
  synth.Render(block.data(), 4096);
  int left = 0, right = 0;
  for (std::size_t i = 0; i < block.size(); i += 2) {
    left = std::max(left, std::abs(static_cast<int>(block[i])));
    right = std::max(right, std::abs(static_cast<int>(block[i + 1])));
  }
  EXPECT_GT(left, 200);
  EXPECT_EQ(right, 0);

  synth.Halt();
  synth.Render(block.data(), 4096);
  EXPECT_EQ(Peak(block, 0, block.size()), 0);
  EXPECT_FALSE(synth.Finished());
}

TEST_F(MidiSynthTest, RefusesWhatIsNoMidiFile) {
  test::TempDir dir;
  EXPECT_FALSE(synth.LoadBytes("RIFF....WAVEfmt "));
  EXPECT_FALSE(synth.LoadBytes(std::string("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01", 13)));
  EXPECT_FALSE(synth.Load((dir.path() / "missing.mid").string()));
  EXPECT_FALSE(synth.Loaded());
  synth.Start();
  std::vector<std::int16_t> block(2 * 256, 7);
  synth.Render(block.data(), 256);
  EXPECT_EQ(Peak(block, 0, block.size()), 0);
}

}  // namespace
}  // namespace tessel
