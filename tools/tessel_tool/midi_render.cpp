// tessel-tool midi-render FILE.mid OUT.wav [--font SOUNDFONT] [--rate HZ]
// Plays a MIDI file through the program's synthesizer into a 16-bit stereo
// wave file, as the media player would play it, and prints one line:
//   frames=N seconds=S peak=P font=PATH

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sound/midi_synth.h"
#include "tools/tessel_tool/registry.h"

namespace {

// Parses the arguments, renders the whole piece into memory block by block, and writes the file
// only once rendering has ended. The sizes in the wave header come from the finished sample
// vector, so the header is built last. The SoundFont is loaded before the MIDI file, and playback
// starts only after both succeed. Bad usage returns 2, a failed load or write returns 1.
void PutLe(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string WaveFile(const std::vector<std::int16_t>& samples, int rate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  // The RIFF size leaves out its own first eight bytes: 44 header bytes less 8 gives 36.
  PutLe(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, 2, 2);  // stereo
  PutLe(out, static_cast<std::uint32_t>(rate), 4);
  // Bytes per second: two channels of two bytes make 4 per frame, so 44100 Hz gives 176400.
  PutLe(out, static_cast<std::uint32_t>(rate) * 4, 4);
  PutLe(out, 4, 2);
  PutLe(out, 16, 2);
  out += "data";
  PutLe(out, dataBytes, 4);
  for (std::int16_t s : samples) PutLe(out, static_cast<std::uint16_t>(s), 2);
  return out;
}

int RunMidiRender(const std::vector<std::string>& args) {
  std::string in, out, font = tessel::MidiSynth::FindSoundFont();
  int rate = 44100;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--font" && i + 1 < args.size()) {
      font = args[++i];
    } else if (args[i] == "--rate" && i + 1 < args.size()) {
      // Text that is not a number gives 0, which the range check below turns down.
      rate = std::atoi(args[++i].c_str());
    } else if (in.empty()) {
      in = args[i];
    } else if (out.empty()) {
      out = args[i];
    } else {
      // One argument too many empties the input name, so the usage check below rejects the run.
      in.clear();
      break;
    }
  }
  if (in.empty() || out.empty() || rate < 8000 || rate > 96000) {
    std::fprintf(
        stderr, "usage: tessel-tool midi-render FILE.mid OUT.wav [--font SOUNDFONT] [--rate HZ]\n");
    return 2;
  }
  tessel::MidiSynth synth(rate);
  if (!synth.LoadSoundFont(font)) {
    std::fprintf(stderr, "tessel-tool midi-render: no SoundFont (%s)\n", font.c_str());
    return 1;
  }
  if (!synth.Load(in)) {
    std::fprintf(stderr, "tessel-tool midi-render: not a MIDI file: %s\n", in.c_str());
    return 1;
  }
  synth.Start();
  std::vector<std::int16_t> samples, block(2 * 1024);
  // At most ten minutes.
  for (long i = 0; i < 600L * rate / 1024 && !synth.Finished(); ++i) {
    // Blocks are kept whole, so the frame count is a multiple of 1024; at 44100 Hz the limit is
    // 25839 blocks.
    synth.Render(block.data(), 1024);
    samples.insert(samples.end(), block.begin(), block.end());
  }
  int peak = 0;
  // Widened first, since -32768 has the magnitude 32768, which 16 bits cannot hold.
  for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  std::ofstream file(out, std::ios::binary);
  file << WaveFile(samples, rate);
  if (!file.good()) {
    std::fprintf(stderr, "tessel-tool midi-render: cannot write %s\n", out.c_str());
    return 1;
  }
  const std::size_t frames = samples.size() / 2;
  std::printf("frames=%zu seconds=%.2f peak=%d font=%s\n", frames,
              static_cast<double>(frames) / rate, peak, font.c_str());
  return 0;
}

}  // namespace

TESSEL_SUBCOMMAND(midi_render, "midi-render",
                  "FILE.mid OUT.wav [--font SF2] [--rate HZ]   MIDI through the synthesizer "
                  "into a wave file",
                  RunMidiRender);
