/*
 * Declares the settings window that sits between the user and a PreferencesModel. Check and Spin
 * bind controls to model fields, ShowModel fills the controls, and ReadControls takes them back
 * into the model before it is stored. A caller that changes the model through Model() has to call
 * ShowModel for the change to appear, and ReadControls to see what the user has typed.
 */
#pragma once

// "Preferences": the thin window over PreferencesModel.

#include <QDialog>
#include <array>
#include <utility>
#include <vector>

#include "dialogs/model/preferences.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace tessel {

class PreferencesDialog : public QDialog {
  Q_OBJECT

 public:
  // Opens on the named page ("General", "Characters", "Directories",
  // "Connection", "Memory"); OK stores through the host.
  PreferencesDialog(PrefData& prefs, PrefsHost& host, const std::string& page,
                    QWidget* parent = nullptr);
  PreferencesModel& Model() { return model_; }
  QTabWidget& Pages() { return *pages_; }
  void ShowModel();
  void ReadControls();
  // The enabling rules of the wrap and folder controls.
  void UpdateEnabling();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildGeneral();
  QWidget* BuildCharacters();
  QWidget* BuildDirectories();
  QWidget* BuildConnection();
  QWidget* BuildMemory();
  QCheckBox* Check(const char* name, const char* caption, bool PreferencesModel::*field,
                   QWidget* parent);
  QSpinBox* Spin(const char* name, int low, int high, int PreferencesModel::*field,
                 QWidget* parent);
  void Hint(QWidget* control, const QString& text);
  void MemGridClick(int row);
  void ClosePref(bool ok);

  // Both are held by reference, so they must outlive the dialog; OK writes to them through the
  // model.
  PrefData& prefs_;
  PrefsHost& host_;
  PreferencesModel model_;
  QTabWidget* pages_ = nullptr;
  QLabel* helpPanel_ = nullptr;
  QLabel* version_ = nullptr;
  // Pairs of a control and the model field it edits, in order of creation, which BuildGeneral
  // relies on for its layout.
  std::vector<std::pair<QCheckBox*, bool PreferencesModel::*>> checks_;
  std::vector<std::pair<QSpinBox*, int PreferencesModel::*>> spins_;
  QCheckBox* wrap_ = nullptr;
  QCheckBox* autoWrap_ = nullptr;
  QSpinBox* wrapCol_ = nullptr;
  QLabel* wrapColLabel_ = nullptr;
  QLineEdit* spamCom_ = nullptr;
  QRadioButton* cr_ = nullptr;
  QRadioButton* lf_ = nullptr;
  std::array<QLineEdit*, kSpecialCharCount> charEdit_{};
  std::array<QCheckBox*, kSpecialCharCount> charEnabled_{};
  QCheckBox* useChar_ = nullptr;
  // Indexed by folder group, then by loc value; the last button is Other.
  std::array<std::array<QRadioButton*, 3>, 4> folderLoc_{};
  std::array<QLineEdit*, 4> folderDir_{};
  QTableWidget* memGrid_ = nullptr;
  QLabel* curSize_ = nullptr;
  QLabel* maxSize_ = nullptr;
};

}  // namespace tessel
