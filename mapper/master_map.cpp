/*
 * Keeps the numbered zone list of a master map and turns it into a versioned binary file and back.
 * FileBytes writes the fields in one fixed order and LoadBytes reads them in the same order, with
 * version tests for fields that older files lack, so a change to one needs its match in the other.
 * Loading fills a separate MasterMap and takes it over only after the whole parse has succeeded.
 * The file methods add disk access and error texts around these two.
 */
#include "mapper/master_map.h"

#include "core/bin_stream.h"
#include "core/dump_text.h"
#include "core/file_io.h"
#include "core/strings.h"

namespace tessel {

namespace {

// A new field in the file needs a higher number here and a matching version test in LoadBytes, or
// existing files would be read out of step.
constexpr std::uint8_t kMasterVersion = 106;
constexpr std::uint8_t kOldestMasterVersion = 100;

// Deriving from StreamError lets one catch in LoadBytes take both kinds of failure, while the
// separate type still tells bad content from bytes that ran out.
class Damaged : public StreamError {
 public:
  explicit Damaged(const std::string& what) : StreamError(what) {}
};

}  // namespace

MasterMap::MasterMap() {
  AddZone("untitled", "");
}

// The slot keeps ownership. The pointer survives AddZone, since only the unique_ptrs move when the
// vector grows, but not LoadBytes, which replaces the nodes.
ZoneNode* MasterMap::Zone(int number) const {
  if (number < 1 || number > SlotCount()) return nullptr;
  return Zones[number - 1].get();
}

int MasterMap::FindZone(std::string_view name) const {
  for (int n = 1; n <= SlotCount(); ++n)
    if (const ZoneNode* z = Zone(n); z && SameText(z->ZoneName, name)) return n;
  return 0;
}

std::string MasterMap::ZoneName(int number) const {
  const ZoneNode* z = Zone(number);
  return z ? z->ZoneName : std::string();
}

// Always appends and does not reuse an empty slot, so the numbers of existing zones stay as they
// are.
int MasterMap::AddZone(std::string name, std::string file) {
  auto zone = std::make_unique<ZoneNode>();
  zone->ZoneName = std::move(name);
  zone->ZoneFile = std::move(file);
  Zones.push_back(std::move(zone));
  return SlotCount();
}

std::string MasterMap::FileBytes() const {
  BinStream s;
  s.WriteU8(kMasterVersion);
  s.WriteI16(StartZone);
  s.WriteI16(CurrentZone);
  s.WriteU8(StartLoc ? 1 : 0);
  s.WriteU8(Swim ? 1 : 0);
  s.WriteU8(Fly ? 1 : 0);
  // The count is stored as a signed 16-bit number. Without this check 32768 zones would be written
  // as -32768, which LoadBytes refuses.
  if (Zones.size() > 32767) throw MasterMapError("too many zones");
  s.WriteI16(static_cast<std::int16_t>(Zones.size()));
  for (const auto& zone : Zones) {
    // An empty slot is written as a lone 1, so the zones after it keep their numbers when the file
    // is read again.
    s.WriteI16(zone ? 0 : 1);
    if (!zone) continue;
    s.WriteText(zone->ZoneName);
    s.WriteText(zone->ZoneFile);
    s.WriteI16(zone->ZoneRoomNum);
  }
  s.WriteI16(LastRoom);
  s.WriteI16(StartRoom);
  s.WriteU8(Opened ? 1 : 0);
  s.WriteU8(ToolBar ? 1 : 0);
  s.WriteU8(ViewPanel ? 1 : 0);
  return s.Bytes();
}

void MasterMap::LoadBytes(const std::string& bytes, const std::string& source) {
  BinStream s(bytes);
  MasterMap read;
  // The constructor has already added "untitled", which would otherwise take slot 1 and shift
  // every zone read.
  read.Zones.clear();
  try {
    const std::uint8_t v = s.ReadU8();
    if (v < kOldestMasterVersion || v > kMasterVersion)
      throw Damaged("not a master map (version byte " + std::to_string(v) + ")");
    read.LoadedVersion = v;
    read.StartZone = s.ReadI16();
    read.CurrentZone = s.ReadI16();
    read.StartLoc = s.ReadU8() != 0;
    if (v >= 105) {
      read.Swim = s.ReadU8() != 0;
      read.Fly = s.ReadU8() != 0;
    }
    const int n = s.ReadI16();
    if (n < 0) throw Damaged("negative count of zones");
    for (int i = 0; i < n; ++i) {
      // Files before version 101 have no slot marker, so each of their entries is a zone.
      const int empty = v >= 101 ? s.ReadI16() : 0;
      if (empty != 0 && empty != 1) throw Damaged("zone slot of unknown kind");
      if (empty == 1) {
        read.Zones.emplace_back();
        continue;
      }
      auto zone = std::make_unique<ZoneNode>();
      zone->ZoneName = s.ReadText();
      zone->ZoneFile = s.ReadText();
      if (v >= 106) zone->ZoneRoomNum = s.ReadI16();
      read.Zones.push_back(std::move(zone));
    }
    if (v >= 102) {
      read.LastRoom = s.ReadI16();
      read.StartRoom = s.ReadI16();
    } else {
      // Before version 102 the start zone just read is replaced by the current zone.
      read.StartZone = read.CurrentZone;
    }
    // Older files load as not opened, although a new map starts with true. ToolBar and ViewPanel
    // instead keep their default of true before version 104.
    read.Opened = v >= 103 ? s.ReadU8() != 0 : false;
    if (v >= 104) {
      read.ToolBar = s.ReadU8() != 0;
      read.ViewPanel = s.ReadU8() != 0;
    }
  } catch (const StreamError& error) {
    const bool cut = dynamic_cast<const Damaged*>(&error) == nullptr;
    throw MasterMapError("Cannot read master map " + source + ": " +
                         (cut ? std::string("the file is cut short") : std::string(error.what())));
  }
  // LastZone is not stored in the file, so it starts equal to the current zone.
  read.LastZone = read.CurrentZone;
  // Nothing is changed before this point, which keeps the old map intact on failure. A new member
  // must be added to this list or loading will drop it.
  Zones = std::move(read.Zones);
  StartLoc = read.StartLoc;
  CurrentZone = read.CurrentZone;
  LastZone = read.LastZone;
  LastRoom = read.LastRoom;
  StartRoom = read.StartRoom;
  Opened = read.Opened;
  ToolBar = read.ToolBar;
  ViewPanel = read.ViewPanel;
  Swim = read.Swim;
  Fly = read.Fly;
  StartZone = read.StartZone;
  LoadedVersion = read.LoadedVersion;
}

void MasterMap::LoadFromFile(const std::filesystem::path& file) {
  std::optional<std::string> bytes = ReadWholeFile(file);
  if (!bytes) throw MasterMapError("Cannot read master map " + file.string());
  LoadBytes(*bytes, file.string());
}

void MasterMap::SaveToFile(const std::filesystem::path& file) const {
  std::string why;
  if (!WriteFileAtomic(file, FileBytes(), false, &why))
    throw MasterMapError("Cannot write master map " + file.string() +
                         (why.empty() ? "" : ": " + why));
}

std::string DumpMasterMap(const MasterMap& m) {
  auto flag = [](bool b) { return b ? "1" : "0"; };
  // This is the version that was read, not the one FileBytes writes: a map loaded from version 103
  // still shows 103 after saving.
  std::string out = "version=" + std::to_string(m.LoadedVersion) + "\n";
  out += "StartZone=" + std::to_string(m.StartZone) +
         " CurrentZone=" + std::to_string(m.CurrentZone) +
         " LastZone=" + std::to_string(m.LastZone) + " StartLoc=" + flag(m.StartLoc) +
         " Swim=" + flag(m.Swim) + " Fly=" + flag(m.Fly) + "\n";
  out += "LastRoom=" + std::to_string(m.LastRoom) + " StartRoom=" + std::to_string(m.StartRoom) +
         " Opened=" + flag(m.Opened) + " ToolBar=" + flag(m.ToolBar) +
         " ViewPanel=" + flag(m.ViewPanel) + "\n";
  for (int n = 1; n <= m.SlotCount(); ++n) {
    const ZoneNode* z = m.Zone(n);
    out += "zone[" + std::to_string(n) + "]";
    if (!z)
      out += " empty\n";
    else
      out += " name=" + DumpQuoted(z->ZoneName) + " file=" + DumpQuoted(z->ZoneFile) +
             " room=" + std::to_string(z->ZoneRoomNum) + "\n";
  }
  return out;
}

}  // namespace tessel
