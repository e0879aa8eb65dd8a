#pragma once

// "Font Settings": the thin window over FontPrefsModel.

#include <QDialog>
#include <QFont>
#include <array>

#include "dialogs/model/font_prefs.h"

class QCheckBox;
class QPushButton;
class QSpinBox;

namespace tessel {

class PrefData;

QFont ToQFont(const FontChoice& font);
// The font as this machine shows it: a family it lacks is the fixed-pitch
// one every installation has.
QFont InstalledQFont(const FontChoice& font);
FontChoice FromQFont(const QFont& font);

class FontPrefDialog : public QDialog {
  Q_OBJECT

 public:
  // The four fonts in the order of the dialog.
  enum Field : int { kOutput = 0, kInput, kEdit, kStatus };

  // prefs: the session's settings, none without a session.
  FontPrefDialog(PrefData* prefs, PrefsHost& host, QWidget* parent = nullptr);
  FontPrefsModel& Model() { return model_; }
  // Sets a field's font as the font chooser would.
  void SetFieldFont(int field, const FontChoice& font);
  void ShowModel();
  void ReadControls();

 private:
  void ChooseFont(int field);
  FontChoice& FieldFont(int field);
  void OKBtnClick();

  PrefData* prefs_;
  PrefsHost& host_;
  FontPrefsModel model_;
  std::array<QPushButton*, 4> fields_{};
  QSpinBox* vertSpace_ = nullptr;
  QCheckBox* useFont_ = nullptr;
};

}  // namespace tessel
