/*
 * Keeps a snapshot of the occupied zone slots as rows sorted by name, and turns a row index back
 * into a zone number for renaming and deleting. Both operations rebuild the snapshot, so a row
 * index held from before either call may afterwards stand for another zone.
 */
#include "mapper/zone_list.h"

#include <algorithm>

#include "core/strings.h"

namespace tessel {

void ZoneList::Refill() {
  rows_.clear();
  const MasterMap& master = zones_.Master();
  for (int n = 1; n <= master.SlotCount(); ++n)
    if (const ZoneNode* z = master.Zone(n)) rows_.push_back({z->ZoneName, n});
  // The sort is stable, so zones whose names compare equal stay in ascending zone number.
  std::stable_sort(rows_.begin(), rows_.end(),
                   [](const Row& a, const Row& b) { return CompareText(a.name, b.name) < 0; });
}

int ZoneList::RowOfZone(int zone) const {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].zone == zone) return static_cast<int>(i);
  return -1;
}

bool ZoneList::Rename(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return false;
  ZoneNode* zone = zones_.Master().Zone(rows_[row].zone);
  // The slot may have been emptied since the rows were built.
  if (!zone) return false;
  std::optional<std::string> name =
      zones_.Ui().Prompt("Rename zone", "Name of zone", zone->ZoneName);
  if (!name) return false;
  zone->ZoneName = *name;
  zones_.MasterModified = true;
  Refill();
  return true;
}

bool ZoneList::Delete(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return false;
  zones_.DeleteZone(rows_[row].zone);
  Refill();
  return true;
}

}  // namespace tessel
