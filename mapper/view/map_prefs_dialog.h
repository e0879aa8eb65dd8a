#pragma once

// "Map Preferences": the map's colours, the automapper's strings, patterns
// and parse orders, and a few window options, over MapPrefs. OK writes them
// into the map, the master map, the window's EchoRooms and the session's
// settings; the caller then repaints the map.

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

#include "mapper/map_prefs.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTableWidget;
class QTabWidget;

namespace tessel {

class PrefData;
class MapColorPanel;
class MapOrderList;

class TMapPref : public QDialog {
 public:
  TMapPref(TMap& map, MasterMap& master, bool& echoRooms, PrefData& settings,
           QWidget* parent = nullptr);

  MapPrefs& Model() { return model_; }
  QTabWidget& Pages() { return *pages_; }
  // Asks for a colour for a panel (the colour dialog); tests answer it.
  std::function<std::optional<std::uint32_t>(std::uint32_t)> ChooseColor;

  // What the view holds, into the model (also done by OK).
  void TakeFields();
  // The mime type of a dragged step; the data is the step's kind as text.
  static const char* StepMimeType();

  void accept() override;

 private:
  QWidget* MakeGeneralPage();
  QWidget* MakeColorsPage();
  QWidget* MakeStringsPage();
  QWidget* MakeParsePage(int profile);
  void FillFromModel();
  void FillOrder(int profile, int selectRow);
  void PatternsChanged();
  void ColorClicked(int tag);

  TMap& map_;
  MasterMap& master_;
  bool& echoRooms_;
  PrefData& settings_;
  MapPrefs model_;
  bool filling_ = false;

  QTabWidget* pages_ = nullptr;
  QCheckBox* startLoc_ = nullptr;
  QCheckBox* confirmRoom_ = nullptr;
  QCheckBox* doToolBar_ = nullptr;
  QCheckBox* doViewBar_ = nullptr;
  QCheckBox* echoRoomsBox_ = nullptr;
  std::array<MapColorPanel*, MapPrefs::kColorCount> colors_{};
  QTableWidget* blocked_ = nullptr;
  QLineEdit* roomDark_ = nullptr;
  QLineEdit* lookCmd_ = nullptr;
  std::array<MapOrderList*, kParseProfiles> orders_{};
  std::array<QLineEdit*, kParseProfiles> roomP_{};
  std::array<QLineEdit*, kParseProfiles> exitP_{};
  std::array<QRadioButton*, kParseProfiles> singleChars_{};
  std::array<QRadioButton*, kParseProfiles> wholeWords_{};
  std::array<QCheckBox*, kParseProfiles> exitPr_{};
  QCheckBox* useFull_ = nullptr;
};

}  // namespace tessel
