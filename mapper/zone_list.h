#pragma once

// The zone dialog, headless: the zones of the master map as a list sorted by
// name (each row knows its zone number, so two zones of one name can both be
// chosen), renaming and deleting the zone of a row, and the results the
// dialog closes with. The dialog is a thin view over this.

#include <string>
#include <vector>

#include "mapper/zone_controller.h"

namespace tessel {

// What the zone dialog closes with.
enum class ZoneDialogResult { Ok = 1, Cancel = 2, LinkMapFile = 4, NewZone = 6, LinkTemplate = 7 };

class ZoneList {
 public:
  struct Row {
    std::string name;
    int zone = 0;
    bool operator==(const Row&) const = default;
  };

  explicit ZoneList(ZoneController& zones) : zones_(zones) { Refill(); }

  const std::vector<Row>& Rows() const { return rows_; }
  void Refill();
  // The row of a zone; -1 when it is not listed.
  int RowOfZone(int zone) const;
  // "Rename Zone": the prompt "Rename zone" / "Name of zone" with the
  // zone's name; false on Cancel.
  bool Rename(int row);
  // "Delete Zone": the zone's slot is emptied (switching away first when it
  // is the current one); its map file stays on disk.
  bool Delete(int row);

 private:
  ZoneController& zones_;
  std::vector<Row> rows_;
};

}  // namespace tessel
