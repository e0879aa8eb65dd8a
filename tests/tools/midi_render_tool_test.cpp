/*
 * Builds a one-note MIDI file in memory, lets the tool's midi-render command turn it into a wave
 * file, and checks the printed figures against the header and size of that file. Unreadable input
 * must end with status 1 and a missing output name with 2.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/support/tempdir.h"
#include "tests/tools/run_tool.h"

namespace {

using tessel::test::ReadFileBytes;
using tessel::test::RunTool;
using tessel::test::TempDir;

// A piano plays middle C for half a second.
std::string OneNote() {
  // The length is explicit because the data holds zero bytes; it must equal the 0x11 in the track
  // header. The wait 83 60 is 3*128+96 = 480 ticks, one beat at the header's division of 0x01E0.
  const std::string track("\x00\xC0\x00\x00\x90\x3C\x64\x83\x60\x80\x3C\x40\x81\x70\xFF\x2F\x00",
                          17);
  return std::string("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xE0MTrk\x00\x00\x00\x11", 22) +
         track;
}

std::uint32_t Le32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  // The cast keeps bytes from 0x80 up from being sign-extended into the higher bits.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

TEST(MidiRenderTool, WritesTheSoundOfAMidiFileAsAWaveFile) {
  TempDir dir;
  auto in = dir.write("note.mid", OneNote());
  auto out = dir.path() / "note.wav";
  auto run = RunTool({"midi-render", in.string(), out.string(), "--rate", "22050"});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.out.rfind("frames=", 0), 0u) << run.out;
  const int peak = std::stoi(run.out.substr(run.out.find("peak=") + 5));
  EXPECT_GT(peak, 200) << run.out;

  const std::string wave = ReadFileBytes(out);
  // Stops here on a short file, because the reads below reach byte 43.
  ASSERT_GT(wave.size(), 44u);
  EXPECT_EQ(wave.substr(0, 4), "RIFF");
  EXPECT_EQ(wave.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(Le32(wave, 24), 22050u);
  EXPECT_EQ(Le32(wave, 40), wave.size() - 44);
  const std::size_t frames = std::stoul(run.out.substr(7));
  EXPECT_EQ(frames * 4, wave.size() - 44);

  auto bad = RunTool({"midi-render", (dir.path() / "missing.mid").string(), out.string()});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("not a MIDI file"), std::string::npos) << bad.err;
  EXPECT_EQ(RunTool({"midi-render", in.string()}).status, 2);
}

}  // namespace
