#pragma once

// "MUD Connector": picks a game from one of the three downloaded MUD lists,
// or takes a name, host and port typed by hand; the connection wizard reads
// the fields after OK. "Update List" tells where the lists can be downloaded.

#include <QDialog>
#include <functional>
#include <memory>

#include "dialogs/model/char_dialog.h"
#include "dialogs/model/mud_list.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace tessel {

class FrameServices;
class TParentForm;

// "Update List": the download address of each list, opened in the web
// browser on a click.
class TUpdateDlg : public QDialog {
  Q_OBJECT

 public:
  // Addresses open through the frame; none: they are only shown.
  explicit TUpdateDlg(FrameServices* frame, QWidget* parent = nullptr);

  // The three download addresses, in the order of the lists.
  static const std::vector<std::string>& DownloadAddresses();
  // Opens an address from the dialog (as a click on its link does).
  void Label5Click(const std::string& address);

 private:
  FrameServices* frame_;
};

class TSelectMUD : public QDialog {
  Q_OBJECT

 public:
  // The INI file keeps the list and filter; finder locates the list files;
  // web addresses open through the frame (none: they are only shown).
  TSelectMUD(IniServices& ini, SelectMUDModel::FileFinder finder, FrameServices* frame,
             QWidget* parent = nullptr);

  // The picker over the frame's INI file and the character database's
  // folder.
  static std::unique_ptr<TSelectMUD> ForFrame(TParentForm& frame);

  SelectMUDModel& Model() { return model_; }
  // "Update List": true when the user pressed OK (the list is then read
  // again). The dialog shows TUpdateDlg; tests answer themselves.
  std::function<bool()> AskUpdate;
  // The Help button's topic is shown through this (none: the status line
  // says help is not there).
  std::function<void(const std::string& topic)> ShowHelp;
  // The caption of the default button ("&Connect" or "OK").
  void SetNextCaption(const QString& caption);

  // What the wizard reads after OK.
  std::string NameText() const;
  std::string HostText() const;
  std::string PortText() const;
  std::string AddrText() const;
  std::string MudTypeText() const;
  bool UseAddress() const;

  // A list button, as a click on it.
  void ChooseList(MUDListKind kind);
  // The web address shown, opened as a click on it does; false when it is
  // not an address that may be opened.
  bool URLTextClick();

  // How the connection wizard shows the dialog: modally, giving 1 for OK and
  // 2 for Cancel. Tests answer it themselves; none: modally again.
  using WizardShow = std::function<int(TSelectMUD& dialog)>;
  static void SetWizardShow(WizardShow show);

  // For tests and samples.
  QListWidget* MUDListBox() const { return list_; }
  QComboBox* FilterBox() const { return filterBox_; }
  QPlainTextEdit* Description() const { return description_; }
  QWidget* AddrPanel() const { return addrPanel_; }
  QWidget* FilterPanel() const { return filterPanel_; }
  QLabel* URLText() const { return urlText_; }
  QLabel* StatBar() const { return statBar_; }
  QLabel* MUDCount() const { return count_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Build();
  // Reads the chosen list, asking for an update while its file is missing.
  void ReadMUDList();
  void ApplyLayout();
  void ShowRows();
  void ShowFields();
  void ApplyFilterText(const QString& text);

  SelectMUDModel model_;
  FrameServices* frame_;
  bool shown_ = false;
  bool filling_ = false;
  QButtonGroup* listGroup_ = nullptr;
  QComboBox* filterBox_ = nullptr;
  QWidget* filterPanel_ = nullptr;
  QListWidget* list_ = nullptr;
  QLabel* count_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* host_ = nullptr;
  QLineEdit* port_ = nullptr;
  QWidget* addrPanel_ = nullptr;
  QLineEdit* addr_ = nullptr;
  QLineEdit* mudType_ = nullptr;
  QCheckBox* useBtn_ = nullptr;
  QLabel* urlLabel_ = nullptr;
  QLabel* urlText_ = nullptr;
  QPlainTextEdit* description_ = nullptr;
  QLabel* statBar_ = nullptr;
  QPushButton* nextBtn_ = nullptr;
};

// The connection wizard's game picker over the frame's dialog: each run
// makes the dialog, captions its default button, shows it and on OK copies
// the name, host, port, address, type and the Use toggle into the pick.
// 1 = picked, 2 = cancelled.
MudPicker SelectMUDPicker(TParentForm& frame);

}  // namespace tessel
