#pragma once

// The "Character Database" window over CharDialogModel, the game picker the
// connection wizard shows, and the address lookup of the dialog.

#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>

#include "dialogs/model/char_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace tessel {

class TParentForm;

// The picker the wizard shows, made for the frame's dialogs; the program
// sets the game-list dialog, tests put their own answers here.
using MudPickerFactory = std::function<MudPicker(TParentForm& frame)>;
void SetMudPickerFactory(MudPickerFactory factory);
// The picker for the frame; while none is set it says so and gives Cancel.
MudPicker MakeMudPicker(TParentForm& frame);

// The settings folder choice of the frame's directory settings.
CharFolders FrameCharFolders(TParentForm& frame);

class CharDatabaseDialog : public QDialog {
  Q_OBJECT

 public:
  // The dialog's results, as the frame reads them.
  enum Result { kConnect = 1, kCancel = 2, kOffline = 4, kBlankWindow = 7 };

  CharDatabaseDialog(CharDatabase& db, CharFolders folders, QWidget* parent = nullptr);
  ~CharDatabaseDialog() override;

  CharDialogModel& Model() { return model_; }
  // Where messages go (a message box by default).
  std::function<void(const std::string&)> ShowMessage;
  // The picker of the wizard button (until one is set: a message and Cancel).
  MudPicker Picker;
  // Help requests.
  std::function<void(int context)> ShowHelp;

  QTableWidget* Grid() const { return grid_; }
  QTabWidget* Pages() const { return pages_; }
  QLineEdit* IdField() const { return name_; }
  // Runs a modal result through the rules of the buttons (for tests too).
  void Finish(int result);
  // The fields of the controls into the model, and back.
  void Gather();
  void Refresh();

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;

 private:
  void Build();
  void RefreshGrid();
  void Flush();
  void Lookup();
  void LookupTimeout();
  void ChooseFile(QLineEdit* field);
  void ChooseFolder();
  void GridPopup(const QPoint& at);

  CharDatabase& db_;
  CharDialogModel model_;
  bool refreshing_ = false;
  bool shown_ = false;
  QTableWidget* grid_ = nullptr;
  QTabWidget* pages_ = nullptr;
  QLineEdit *name_ = nullptr, *title_ = nullptr, *host_ = nullptr, *port_ = nullptr,
            *addr_ = nullptr;
  QPushButton* use_ = nullptr;
  QComboBox* mudType_ = nullptr;
  QLineEdit *charName_ = nullptr, *password_ = nullptr, *comments_ = nullptr;
  QLabel *lastTime_ = nullptr, *totalSec_ = nullptr;
  QLineEdit *fileName_ = nullptr, *parent_ = nullptr, *folder_ = nullptr, *warnDays_ = nullptr;
  QPlainTextEdit* notes_ = nullptr;
  // The address lookup: its time-out climbs from 1 to 6 seconds and keeps
  // its value for later lookups of the same dialog.
  HostLookup lookup_;
  QTimer lookupTimer_;
  int lookupId_ = -1;
};

}  // namespace tessel
