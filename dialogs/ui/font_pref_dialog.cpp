/*
 * Edits four fonts, a vertical spacing and an inheritance switch on a copy of the settings held in
 * model_. The constructor loads the model and ShowModel paints it; a chosen font goes into the
 * model at once, while the spin box and the check box are read by ReadControls when needed. Only
 * OKBtnClick stores the model back, so Cancel drops every change. The free functions at the top
 * convert between the stored FontChoice and Qt's QFont.
 */
#include "dialogs/ui/font_pref_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/pref_data.h"
#include "frame/setting_font.h"
#include "platform/cp1252.h"

namespace tessel {

// Keeps the stored family name, even one that is not installed, and is used to start the font
// picker. A size of zero or less becomes 10, since Qt takes only positive point sizes.
QFont ToQFont(const FontChoice& font) {
  return StyledFont(Cp1252ToQString(font.name), font.size > 0 ? font.size : 10, font.style);
}

// Differs from ToQFont only in passing the name through InstalledFamily; ShowModel uses it to draw
// the samples.
QFont InstalledQFont(const FontChoice& font) {
  return StyledFont(InstalledFamily(font.name), font.size > 0 ? font.size : 10, font.style);
}

FontChoice FromQFont(const QFont& font) {
  FontChoice c;
  c.name = QStringToCp1252(font.family());
  // pointSize is -1 for a font whose size was set in pixels, which gives 10 here.
  c.size = font.pointSize() > 0 ? font.pointSize() : 10;
  // Packs the style into bits: bold and underline together give 1 | 4 = 5, a plain font gives 0.
  c.style = (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0) |
            (font.strikeOut() ? 8 : 0);
  return c;
}

FontPrefDialog::FontPrefDialog(PrefData* prefs, PrefsHost& host, QWidget* parent)
    : QDialog(parent), prefs_(prefs), host_(host) {
  setWindowTitle(tr("Font Settings"));
  auto* root = new QVBoxLayout(this);
  root->addWidget(new QLabel(tr("Click on the font you wish to change"), this));
  auto* grid = new QGridLayout;
  struct Row {
    const char* caption;
    const char* button;
    const char* help;
  };
  // The position in this table is the field number passed to ChooseFont and FieldFont, so the
  // order has to match kOutput, kInput and kEdit, with the status font last.
  const std::array<Row, 4> rows = {{
      {"Output Window Font", "Change output font",
       "This font is used to display text from the MUD"},
      {"Command Input Font", "Change command font", "This font is used for the command line"},
      {"Edit Window Font", "Change editor font", "This font is used for the editor window"},
      {"Status Window Font", "Change status window font",
       "This font is used for the status window"},
  }};
  for (int i = 0; i < 4; ++i) {
    // Each font takes two grid rows, controls above and help text below. The last one, i = 3, uses
    // rows 6 and 7, so the spacing controls start at row 8.
    grid->addWidget(new QLabel(QString::fromLatin1(rows[i].caption), this), i * 2, 0);
    auto* field = new QPushButton(this);
    field->setAccessibleName(QString::fromLatin1(rows[i].caption));
    field->setMinimumWidth(220);
    field->setToolTip(QString::fromLatin1(rows[i].help));
    connect(field, &QPushButton::clicked, this, [this, i] { ChooseFont(i); });
    auto* button = new QToolButton(this);
    button->setText(QStringLiteral("..."));
    button->setToolTip(QString::fromLatin1(rows[i].button));
    connect(button, &QToolButton::clicked, this, [this, i] { ChooseFont(i); });
    grid->addWidget(field, i * 2, 1);
    grid->addWidget(button, i * 2, 2);
    auto* help = new QLabel(QString::fromLatin1(rows[i].help), this);
    grid->addWidget(help, i * 2 + 1, 1, 1, 2);
    fields_[i] = field;
  }
  auto* spaceLabel = new QLabel(tr("Vertical Space adjust"), this);
  vertSpace_ = new QSpinBox(this);
  // QSpinBox clamps to this range, so a stored value outside it is shown at the nearest limit, and
  // ReadControls then puts that limit into the model.
  vertSpace_->setRange(FontPrefsModel::kMinVertSpace, FontPrefsModel::kMaxVertSpace);
  vertSpace_->setAccessibleName(tr("Vertical Space adjust"));
  spaceLabel->setBuddy(vertSpace_);
  grid->addWidget(spaceLabel, 8, 0);
  grid->addWidget(vertSpace_, 8, 1, Qt::AlignLeft);
  root->addLayout(grid);
  useFont_ = new QCheckBox(tr("Use Output font from Inherited settings file"), this);
  root->addWidget(useFont_);
  root->addWidget(new QLabel(
      tr("If this option is checked, the Output font for this setting file can be edited"), this));
  root->addWidget(
      new QLabel(tr("but the Output font from the Inherited file will actually be used."), this));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // Goes to OKBtnClick rather than straight to accept, because accept alone would close the dialog
  // without storing anything.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { OKBtnClick(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  root->addWidget(buttons);

  model_.Load(prefs_, host_);
  ShowModel();
}

// Returns a reference into model_, so SetFieldFont can assign through it. Any number without a
// case of its own gives the status font.
FontChoice& FontPrefDialog::FieldFont(int field) {
  switch (field) {
    case kOutput:
      return model_.OutFont;
    case kInput:
      return model_.InFont;
    case kEdit:
      return model_.EditFont;
    default:
      return model_.StatFont;
  }
}

void FontPrefDialog::SetFieldFont(int field, const FontChoice& font) {
  FieldFont(field) = font;
  ShowModel();
}

void FontPrefDialog::ShowModel() {
  for (int i = 0; i < 4; ++i) {
    const FontChoice& font = FieldFont(i);
    fields_[i]->setFont(InstalledQFont(font));
    // Shows the stored name and size, such as "Courier New, 12", even if the sample is drawn in
    // another family.
    fields_[i]->setText(QStringLiteral("%1, %2").arg(Cp1252ToQString(font.name)).arg(font.size));
  }
  // Without a session there is no output font to edit.
  fields_[kOutput]->setEnabled(model_.HasSession);
  vertSpace_->setEnabled(model_.HasSession);
  useFont_->setEnabled(model_.HasSession);
  vertSpace_->setValue(model_.VertSpace);
  useFont_->setChecked(model_.UseFont);
}

void FontPrefDialog::ReadControls() {
  model_.VertSpace = vertSpace_->value();
  model_.UseFont = useFont_->isChecked();
}

void FontPrefDialog::ChooseFont(int field) {
  // Saves the spacing and the check box first: SetFieldFont ends in ShowModel, which rewrites both
  // controls from the model and would lose an edit made since the last read.
  ReadControls();
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, ToQFont(FieldFont(field)), this);
  if (!ok) return;
  SetFieldFont(field, FromQFont(chosen));
}

void FontPrefDialog::OKBtnClick() {
  ReadControls();
  // The controls must be read before this, as Store works from the model alone.
  model_.Store(prefs_, host_);
  accept();
}

}  // namespace tessel
