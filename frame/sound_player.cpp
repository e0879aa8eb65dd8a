/*
 * Turns sound tags and direct play requests into calls on two devices, one for wave files and one
 * for other media. A tag is parsed, checked against the session's sound preferences and against
 * the priority or the music already playing, and then reaches PlayFile, which resolves the name,
 * picks the device and sets volume and loop count. From there the devices drive the flow: the end
 * of a play calls Ended, which repeats the remembered request while the loop counter allows.
 * SoundPriority and CurrentMusic carry state from one tag to the next, so the stop routines reset
 * them.
 */
#include "frame/sound_player.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "core/char_db.h"
#include "core/file_names.h"
#include "core/pref_data.h"
#include "core/strings.h"
#include "session/mud_form.h"

namespace tessel {

namespace fs = std::filesystem;

namespace {

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// "*" any run of characters, "?" any one; letters compare ignoring case.
bool WildcardMatch(std::string_view pattern, std::string_view name) {
  // starP and starN remember the last "*" and the name position it was tried from; a later "*"
  // replaces them, so no recursion is needed.
  std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || LowerChar(pattern[p]) == LowerChar(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      // On a mismatch the last "*" swallows one more character and matching resumes behind it.
      // With "a*b" and "axbyb" the first "b" matches too early; the "y" then sends the scan back
      // until the final "b" fits.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// Tokens of a tag's parameters: a token that starts with a quote runs to the
// same quote (or the end) without the quotes, any other to the next blank.
// Runs of blanks between tokens separate them once.
std::vector<std::string> Tokens(std::string_view text) {
  std::vector<std::string> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    if (text[i] == '"' || text[i] == '\'') {
      // An unclosed quote runs to the end of the text; i then lands past the end, which ends the
      // loop. Quotes count only at the start of a token, so T="a b" splits at the blank.
      std::size_t close = text.find(text[i], i + 1);
      if (close == std::string_view::npos) close = text.size();
      tokens.emplace_back(text.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      std::size_t end = text.find(' ', i);
      if (end == std::string_view::npos) end = text.size();
      tokens.emplace_back(text.substr(i, end - i));
      i = end;
    }
  }
  return tokens;
}

// A parameter value from the game; a value that is no number keeps the
// default.
void ReadValue(std::string_view text, int& into) {
  if (auto value = TryStrToIntLoose(text)) into = *value;
}

}  // namespace

// Both devices must be non-null, since their callbacks are set here at once; random is kept by
// reference and must outlive the player.
SoundPlayer::SoundPlayer(std::unique_ptr<SoundDevice> wavePlayer,
                         std::unique_ptr<SoundDevice> mediaPlayer, RandomSource& random,
                         PathContext context)
    : wave_(std::move(wavePlayer)),
      media_(std::move(mediaPlayer)),
      random_(random),
      context_(std::move(context)) {
  wave_->OnEnded = [this] { Ended(true); };
  media_->OnEnded = [this] { Ended(false); };
}

SoundPlayer::~SoundPlayer() {
  // The callbacks capture this. wave_ and media_ are declared first and so destroyed last, when
  // the loop and request state is already gone; clearing the callbacks keeps a late end event from
  // reaching it.
  wave_->OnEnded = nullptr;
  media_->OnEnded = nullptr;
}

void SoundPlayer::SetSoundFolder(int soundLoc, std::string soundDir) {
  // Takes effect at the next name resolution; a file already open plays on.
  soundLoc_ = soundLoc;
  soundDir_ = std::move(soundDir);
}

std::optional<SoundRequest> SoundPlayer::ParseSoundRequest(int kind, std::string_view parameters) {
  std::vector<std::string> tokens = Tokens(parameters);
  if (tokens.empty()) return std::nullopt;
  SoundRequest request;
  request.file = tokens.front();
  std::replace(request.file.begin(), request.file.end(), '/', '\\');
  // "off" must stay bare because HandleSound compares it as a command. A dot anywhere in the name,
  // even in its folder part, suppresses the default extension.
  if (!SameText(request.file, "off") && !Contains(request.file, "."))
    request.file += kind == 2 ? ".mid" : ".wav";
  bool typeGiven = false;
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    const std::string& token = tokens[i];
    // Only one letter followed by "=" counts as a parameter; other tokens are skipped without
    // failing the request.
    if (token.size() < 2 || token[1] != '=') continue;
    std::string_view value = std::string_view(token).substr(2);
    switch (LowerChar(token[0])) {
      case 'v': {
        // "V=80" sets both sides to 80, "V=80,40" sets left 80 and right 40; a side that is no
        // number keeps 100.
        std::size_t comma = value.find(',');
        if (comma == std::string_view::npos) {
          ReadValue(value, request.left);
          ReadValue(value, request.right);
        } else {
          ReadValue(value.substr(0, comma), request.left);
          ReadValue(value.substr(comma + 1), request.right);
        }
        break;
      }
      case 'l':
        ReadValue(value, request.loops);
        break;
      case 'p':
        if (kind == 1) ReadValue(value, request.priority);
        break;
      case 'c':
        if (kind == 2) {
          // Starting from 1 means an unreadable value asks for no restart; only a value of 0 does.
          int c = 1;
          ReadValue(value, c);
          request.restart = c == 0;
        }
        break;
      case 't':
        request.type = std::string(value);
        typeGiven = true;
        break;
      default:  // U= (a download address) and the rest: never acted on
        break;
    }
  }
  // An empty "T=" falls back to the folder part just like a missing one.
  if (!typeGiven || request.type.empty()) request.type = DirectoryOfPath(request.file);
  return request;
}

std::string SoundPlayer::RandomSoundFile(const std::string& pattern, RandomSource& random) {
  fs::path path(pattern);
  std::string namePattern = path.filename().string();
  fs::path folder = path.parent_path();
  std::vector<std::string> matches;
  // The error_code overloads keep a missing or unreadable folder from throwing; it simply yields
  // no matches, and the pattern comes back unchanged.
  std::error_code error;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error), end;
       !error && it != end; it.increment(error)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    std::string name = it->path().filename().string();
    if (WildcardMatch(namePattern, name)) matches.push_back(name);
  }
  if (matches.empty()) return pattern;
  // Sorted, so that a seeded random source picks the same file everywhere.
  std::sort(matches.begin(), matches.end());
  // The clamp keeps the index inside the list even if the random source returns a value out of
  // range.
  const std::string& chosen = matches[static_cast<std::size_t>(std::clamp(
      random.Below(static_cast<int>(matches.size())), 0, static_cast<int>(matches.size()) - 1))];
  return (folder / chosen).string();
}

// Confined names go through ResolveDataFileName, which may refuse them; the others go through
// ResolveFileName and always give a path. Without a session the character folder is empty.
std::optional<std::string> SoundPlayer::Resolve(TMUDForm* session, const std::string& file,
                                                bool confined) {
  const std::string folder = session ? session->Character().Folder : std::string();
  std::string path;
  if (confined) {
    auto found = ResolveDataFileName(file, soundLoc_, folder, "Sounds", soundDir_, context_);
    if (!found) {
      Refused(session, file);
      return std::nullopt;
    }
    path = *found;
  } else {
    std::string name = file;
    path = ResolveFileName(name, soundLoc_, folder, "Sounds", soundDir_, context_);
  }
  // Only "*" starts the random pick; a name with just "?" is passed on as it stands.
  if (Contains(path, "*")) path = RandomSoundFile(path, random_);
  return path;
}

void SoundPlayer::Refused(TMUDForm* session, const std::string& name) {
  // Told once, in the session that asked; without one there is nobody to tell.
  if (!session || !refused_.insert(name).second) return;
  session->EchoText("Sound not played, its name leads outside the sound folder: " + name,
                    session->Prefs().InfoColor);
}

bool SoundPlayer::Play(TMUDForm* session, const std::string& file, int left, int right, int loops,
                       bool restart) {
  return PlayFile(session, file, left, right, loops, restart, false);
}

// Returns true also when a running player is left alone with only its volume and loop count
// changed; false means that nothing was started.
bool SoundPlayer::PlayFile(TMUDForm* session, const std::string& file, int left, int right,
                           int loops, bool restart, bool confined) {
  // A drive letter and a colon name an audio CD; there is no CD playback.
  if (file.size() == 2 && file[1] == ':') return false;
  std::optional<std::string> path = Resolve(session, file, confined);
  if (!path) return false;
  std::error_code error;
  if (!fs::is_regular_file(*path, error)) return false;

  // left has no lower bound here because a negative value means "keep the volume" further down;
  // right is used only when left is not negative.
  left = std::min(left, 100);
  right = std::clamp(right, 0, 100);
  // Contains compares exactly, so extensions are sought in a lower-case copy, while Open gets the
  // path in its own case.
  const std::string lower = LowerAscii(*path);
  const bool isWave = Contains(lower, ".wav");
  SoundDevice& device = isWave ? *wave_ : *media_;
  Loaded& loaded = isWave ? waveLoaded_ : mediaLoaded_;
  // An idle device has nothing to go on with, so it is reopened whatever the caller asked.
  if (!device.IsPlaying()) restart = true;
  if (restart) {
    if (device.GetMode() == SoundDevice::Mode::Playing ||
        device.GetMode() == SoundDevice::Mode::Paused)
      device.Stop();
    if (device.IsOpen()) device.Close();
    if (!device.Open(*path)) return false;
    // Remembered only after a successful Open. The name is stored as asked for, not as resolved,
    // so that Ended can resolve a "*" again under the same confinement.
    loaded.request = file;
    loaded.confined = confined;
    loaded.session = session;
    loaded.alive = session ? session->AliveToken() : std::weak_ptr<void>();
  }
  if (Contains(lower, ".mid")) {
    if (left >= 0) media_->SetVolume(left, right);
    MidiLoops = loops;
  } else if (isWave) {
    if (left >= 0) wave_->SetVolume(left, right);
    WaveLoops = loops;
  } else {
    // Other media files play once, whatever an earlier MIDI play asked.
    MidiLoops = 1;
  }
  if (restart && !device.Play()) return false;
  return true;
}

void SoundPlayer::PlaySound(TMUDForm* session, const std::string& file, int leftVolume,
                            int rightVolume, int loops, bool restart) {
  Play(session, file, leftVolume, rightVolume, loops, restart);
}

TMUDForm* SoundPlayer::LiveSession(const Loaded& loaded) {
  // The raw pointer may outlive its session; the weak token tells whether it may still be used. A
  // dead session counts as none.
  return loaded.session && !loaded.alive.expired() ? loaded.session : nullptr;
}

void SoundPlayer::Ended(bool wave) {
  int& loops = wave ? WaveLoops : MidiLoops;
  // The counter includes the play that just ended. With 3, the first end leaves 2 and replays, the
  // second leaves 1 and replays, the third stops here. -1 skips both this test and the decrement
  // and goes on endlessly.
  if (loops != -1 && loops <= 1) {
    if (wave) SoundPriority = -1;
    return;
  }
  if (loops > 0) --loops;
  SoundDevice& device = wave ? *wave_ : *media_;
  Loaded& loaded = wave ? waveLoaded_ : mediaLoaded_;
  bool playing = false;
  if (Contains(loaded.request, "*")) {
    // Every repetition picks its file afresh.
    std::optional<std::string> path = Resolve(LiveSession(loaded), loaded.request, loaded.confined);
    device.Close();
    playing = path && device.Open(*path) && device.Play();
  } else {
    device.SeekToStart();
    playing = device.Play();
  }
  // A repetition that fails to start gives up the priority, or later sounds would be held off by
  // silence.
  if (!playing && wave) SoundPriority = -1;
}

void SoundPlayer::StopWave() {
  if (wave_->GetMode() == SoundDevice::Mode::Playing ||
      wave_->GetMode() == SoundDevice::Mode::Paused)
    wave_->Stop();
  // A stopped sound is over: it no longer holds off sounds of its priority.
  SoundPriority = -1;
  WaveLoops = 0;
  CurrentSound.clear();
}

void SoundPlayer::StopMedia() {
  if (media_->GetMode() == SoundDevice::Mode::Playing ||
      media_->GetMode() == SoundDevice::Mode::Paused)
    media_->Stop();
  MidiLoops = 0;
  CurrentMusic.clear();
}

void SoundPlayer::StopAll() {
  StopMedia();
  StopWave();
}

// Acts on the media device alone. Verbs are compared exactly, in capitals, and an unknown one does
// nothing.
void SoundPlayer::MediaOperation(const std::string& verb) {
  SoundDevice& media = *media_;
  if (verb == "BAC") {
    media.SeekBy(-1000);
  } else if (verb == "CLO") {
    media.Close();
    MidiLoops = 0;
    // With the name forgotten, a later request for the same music counts as a change and starts
    // afresh.
    CurrentMusic.clear();
  } else if (verb == "EJE") {
    // Only a CD drive has something to eject.
  } else if (verb == "NEX") {
    media.SeekToEnd();
  } else if (verb == "PAU") {
    media.Pause();
  } else if (verb == "PLA") {
    // A paused device goes on from where it stands; in any other state Play is called.
    if (media.GetMode() == SoundDevice::Mode::Paused)
      media.Resume();
    else
      media.Play();
  } else if (verb == "PRE" || verb == "REW") {
    media.SeekToStart();
  } else if (verb == "RES") {
    media.Resume();
  } else if (verb == "STO") {
    StopMedia();
  } else if (verb == "STE") {
    media.SeekBy(1000);
  }
}

void SoundPlayer::Beep(int type) {
  if (OnBeep) OnBeep(type);
}

// The session's preferences come before the device: a name seen for the first time is entered
// there, a disabled entry drops the request, and an enabled one supplies the file to play.
void SoundPlayer::HandleSound(TMUDForm* session, int kind, const std::string& arguments) {
  std::optional<SoundRequest> request = ParseSoundRequest(kind, arguments);
  if (!request) return;
  std::string file = request->file;
  if (session) {
    PrefData& prefs = session->Prefs();
    SoundRec* entry = prefs.FindSound(request->file).item;
    if (!entry) entry = prefs.SetSound(request->file, request->file, request->type, true).item;
    if (!entry->Enabled) return;
    file = entry->FileName;
  }
  if (SameText(request->file, "off")) {
    if (kind == 2)
      StopMedia();
    else
      StopWave();
    return;
  }
  if (kind == 2) {
    // Music goes on only when the device is playing, the name equals CurrentMusic and no restart
    // was asked; otherwise it is reopened.
    const bool restart = request->restart || !media_->IsPlaying() || !SameText(file, CurrentMusic);
    PlayFile(session, file, request->left, request->right, request->loops, restart, true);
    CurrentMusic = file;
    // When the music goes on, PlayFile leaves the remembered session as it was, so it is set here;
    // repetitions then resolve in the folder of the session that asked last.
    mediaLoaded_.session = session;
    mediaLoaded_.alive = session ? session->AliveToken() : std::weak_ptr<void>();
    return;
  }
  // An equal priority loses too: while a sound of 50 plays, another 50 is dropped and 51 replaces
  // it. With no sound, -1 lets 0 and up through.
  if (SoundPriority >= request->priority) return;
  // The priority is taken only on success, so a missing file does not block later sounds.
  if (PlayFile(session, file, request->left, request->right, request->loops, true, true)) {
    SoundPriority = request->priority;
    CurrentSound = file;
  }
}

void PlayStartupSound(SoundServices& sound, IniServices* ini, bool soundOn, TMUDForm* current) {
  if (!soundOn) return;
  const std::string kDefault = "\\windows\\media\\themic~1.wav";
  const std::string file = ini ? ini->ReadString("Sounds", "Startup", kDefault) : kDefault;
  if (file.empty()) return;
  // The first character alone decides, so a file whose name begins with a digit is read as a beep
  // number.
  if (file[0] == '-' || (file[0] >= '0' && file[0] <= '9')) {
    sound.Beep(StrToIntLooseOr(file, 0));
    return;
  }
  sound.PlaySound(current, file, 100, 100, 0, true);
}

}  // namespace tessel
