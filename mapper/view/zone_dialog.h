#pragma once

// The zone dialog over ZoneList: "Link portal to zone" when a portal is
// made, "Zone List" when the user picks a zone to show. It closes with one
// of the ZoneDialogResult codes; Chosen() is the zone of the selected row.

#include <QDialog>
#include <functional>
#include <string>

#include "mapper/zone_list.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace tessel {

class TLinkZone : public QDialog {
 public:
  // asZoneList: the caption "Zone List", the label "Select a zone to load",
  // no template or map-file buttons.
  TLinkZone(ZoneController& zones, bool asZoneList, QWidget* parent = nullptr);

  ZoneList& Model() { return model_; }
  QListWidget& List() { return *list_; }
  // The zone of the selected row; 0 for none.
  int Chosen() const;
  // The result code of a button's caption ("OK", "New Zone", ...), for the
  // buttons this dialog shows; tests press them by name.
  QPushButton* Button(const QString& caption) const;
  // The Help button's topic is shown through this (none: a message says
  // help is not there).
  std::function<void(const std::string& topic)> ShowHelp;

 private:
  void Fill(int selectZone);

  ZoneController& zones_;
  ZoneList model_;
  QListWidget* list_ = nullptr;
  QList<QPushButton*> buttons_;
};

}  // namespace tessel
