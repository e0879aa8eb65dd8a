/*
 * Edits the colour settings on a working model, so the preferences themselves change only when OK
 * is pressed. The constructor builds the controls, loads the model from the preferences and host,
 * and shows it. From then on the controls hold the newest values: ReadControls brings them into
 * the model before a model operation, and ShowModel or UpdateColors displays the result. The
 * position of a control in its array is also its index in the model, so the order in which
 * controls are built matters.
 */
#include "dialogs/ui/color_pref_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/pref_data.h"
#include "dialogs/model/prefs_host.h"
#include "dialogs/ui/ansi_color_dialog.h"
#include "platform/cp1252.h"

namespace tessel {

namespace {

// Wrapping lets long explanations follow the page width instead of forcing the dialog to be as
// wide as the text.
QLabel* Text(const char* text, QWidget* parent) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setWordWrap(true);
  return label;
}

// The frame's own background pattern, shown when no bitmap file is named.
QPixmap OwnBackground(QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(QColor(150, 150, 150));
  QPainter p(&pixmap);
  // Draws a checkerboard of 4-pixel squares. Every second band is shifted by one square: at y = 0
  // the squares start at x = 0, 8, 16, at y = 4 they start at 4, 12, 20, and at y = 8 again at 0.
  for (int y = 0; y < size.height(); y += 4)
    for (int x = (y / 4) % 2 * 4; x < size.width(); x += 8)
      p.fillRect(x, y, 4, 4, QColor(170, 170, 170));
  return pixmap;
}

// Where the bitmap chooser starts: the folder of its last choice.
QString& BitmapFolder() {
  // Shared by all dialogs of this run and not saved. It is empty until a bitmap has been chosen.
  static QString folder;
  return folder;
}

}  // namespace

// Build has to come first, because ShowModel writes through the control pointers it sets. The
// preferences and the host are kept by reference and used again on OK, so both must outlive the
// dialog.
ColorPrefDialog::ColorPrefDialog(PrefData& prefs, PrefsHost& host, QWidget* parent)
    : QDialog(parent), prefs_(prefs), host_(host) {
  setWindowTitle(tr("Color Preferences"));
  Build();
  model_.Load(prefs_, host_);
  ShowModel();
}

void ColorPrefDialog::Build() {
  auto* root = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  root->addWidget(pages_);

  // System Colors.
  auto* sys = new QWidget;
  auto* sl = new QGridLayout(sys);
  sl->addWidget(
      Text("To change one of these colors, click the button to the right of the sample text", sys),
      0, 0, 1, 3);
  // The row number is the tag handed to PickerFor, SetSystemColor and SampleColors. Reordering the
  // rows without the model would change the wrong colour.
  const std::array<std::pair<const char*, const char*>, 5> rows = {
      {{"Info Color",
        "This color is used to display informational text from Tessel on your screen"},
       {"Echo Color", "This color is used to echo the commands you send to the MUD to your screen"},
       {"Default Color",
        "This color is used as the default for text received from the MUD\n"
        "Note that the MUD can override this color using ANSI color control codes"},
       {"Highlight Color", "This color is used to highlight text in the screen"},
       {"Status Color", "This color is used for text in the Status Window"}}};
  for (int i = 0; i < 5; ++i) {
    auto* caption = new QLabel(QString::fromLatin1(rows[i].first), sys);
    auto* sample = new QLabel(tr("Sample Text"), sys);
    // A label doesn't paint its background by default, and without this the window colour set in
    // UpdateColors would not show.
    sample->setAutoFillBackground(true);
    sample->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    sample->setMinimumWidth(110);
    sample->setFixedHeight(28);
    sample->setAlignment(Qt::AlignCenter);
    sample->setAccessibleName(QString::fromLatin1(rows[i].first));
    samples_[i] = sample;
    auto* button = new QToolButton(sys);
    button->setText(QStringLiteral("..."));
    button->setToolTip(tr("Change the %1").arg(QString::fromLatin1(rows[i].first).toLower()));
    // The index is captured by value, since the handler runs long after the loop has ended.
    connect(button, &QToolButton::clicked, this, [this, i] { PickSystemColor(i); });
    auto* line = new QHBoxLayout;
    line->addWidget(sample);
    line->addWidget(button);
    sl->addWidget(caption, 1 + i, 0);
    sl->addLayout(line, 1 + i, 1);
    sl->addWidget(Text(rows[i].second, sys), 1 + i, 2);
  }
  sl->setColumnStretch(2, 1);
  sl->setRowStretch(6, 1);
  pages_->addTab(sys, tr("System Colors"));

  // ANSI attribute mapping.
  auto* ansi = new QWidget;
  auto* al = new QGridLayout(ansi);
  al->addWidget(
      Text("Change the mapping of each ANSI attribute using the drop-down list of options", ansi),
      0, 0, 1, 3);
  al->addWidget(new QLabel(QStringLiteral("ANSI Attrribute"), ansi), 1, 0);
  al->addWidget(new QLabel(QStringLiteral("Resulting Tessel Attribute"), ansi), 1, 2);
  // The order follows the model's Mapping: entry 0 is Bold and entry 3 is Reverse.
  const std::array<std::pair<const char*, const char*>, 4> attrs = {{{"Bold", "ESC [ 1 m"},
                                                                     {"Underline", "ESC [ 4 m"},
                                                                     {"Blink", "ESC [ 5 m"},
                                                                     {"Reverse", "ESC [ 7 m"}}};
  // The list position is itself the mapping value, so "Disable" is 0 and "Underline" is 4.
  // Inserting or moving a choice would change the meaning of values already stored.
  const QStringList choices = {"Disable",   "Highlight color", "Toggle Bright/Dim", "Bold font",
                               "Underline", "Blink",           "Reverse video"};
  for (int i = 0; i < 4; ++i) {
    al->addWidget(new QLabel(QString::fromLatin1(attrs[i].first), ansi), 2 + i, 0);
    al->addWidget(new QLabel(QString::fromLatin1(attrs[i].second), ansi), 2 + i, 1);
    auto* combo = new QComboBox(ansi);
    combo->addItems(choices);
    combo->setAccessibleName(QString::fromLatin1(attrs[i].first));
    al->addWidget(combo, 2 + i, 2);
    mapping_[i] = combo;
  }
  al->setRowStretch(6, 1);
  pages_->addTab(ansi, tr("ANSI"));

  // Foreground palette.
  auto* fore = new QWidget;
  auto* fl = new QVBoxLayout(fore);
  fl->addWidget(Text("Color mapping assigns actual colors to the 16 ANSI color indicies", fore));
  fl->addWidget(Text(
      "To edit a color mapping, click on the box containing the color you want to change", fore));
  auto* fg = new QGridLayout;
  for (int i = 0; i < 16; ++i) {
    auto* panel = new ColorPanel(fore);
    panel->setFixedSize(32, 32);
    panel->setAccessibleName(QStringLiteral("Color%1").arg(i));
    panel->setToolTip(tr("ANSI color %1").arg(i));
    connect(panel, &ColorPanel::clicked, this, [this, panel] { PickPanel(panel); });
    // Two blocks of eight, each with a row of numbers above a row of panels. Color 10 has 10 / 8 =
    // 1 and 10 % 8 = 2, so its number is in row 2 and its panel in row 3, both in column 2.
    fg->addWidget(new QLabel(QString::number(i), fore), (i / 8) * 2, i % 8, Qt::AlignHCenter);
    fg->addWidget(panel, (i / 8) * 2 + 1, i % 8);
    color_[i] = panel;
  }
  fl->addLayout(fg);
  auto* fb = new QHBoxLayout;
  auto* dim = new QPushButton(tr("Make regular colors &Dim"), fore);
  // ShowModel rewrites all controls, so they are read first; otherwise syntax texts and ticks
  // changed since the last read would fall back to their older values.
  connect(dim, &QPushButton::clicked, this, [this] {
    ReadControls();
    model_.MakeDim();
    ShowModel();
  });
  auto* bright = new QPushButton(tr("Make regular colors &Bright"), fore);
  connect(bright, &QPushButton::clicked, this, [this] {
    ReadControls();
    model_.MakeBright();
    ShowModel();
  });
  fb->addWidget(dim);
  fb->addWidget(bright);
  fl->addLayout(fb);
  fl->addStretch(1);
  pages_->addTab(fore, tr("Foreground"));

  // Background palette.
  auto* backPage = new QWidget;
  auto* bl = new QVBoxLayout(backPage);
  bl->addWidget(Text("Color mapping assigns actual colors to the 8 ANSI color indicies", backPage));
  auto* bg = new QGridLayout;
  for (int i = 0; i < 8; ++i) {
    auto* panel = new ColorPanel(backPage);
    panel->setFixedSize(32, 32);
    panel->setAccessibleName(QStringLiteral("Back%1").arg(i));
    panel->setToolTip(tr("ANSI background color %1").arg(i));
    connect(panel, &ColorPanel::clicked, this, [this, panel] { PickPanel(panel); });
    bg->addWidget(new QLabel(QString::number(i), backPage), 0, i, Qt::AlignHCenter);
    bg->addWidget(panel, 1, i);
    back_[i] = panel;
  }
  bl->addLayout(bg);
  lockBack_ = new QCheckBox(tr("Lock Background"), backPage);
  bl->addWidget(lockBack_);
  bl->addWidget(Text("The Lock Background flag ignores any background change messages from the MUD",
                     backPage));
  auto* defaults = new QPushButton(tr("Set colors to default"), backPage);
  // Follows the same read, change, show order as the Dim and Bright buttons, and for the same
  // reason.
  connect(defaults, &QPushButton::clicked, this, [this] {
    ReadControls();
    model_.SetBackgroundDefaults();
    ShowModel();
  });
  bl->addWidget(defaults, 0, Qt::AlignLeft);
  bl->addStretch(1);
  pages_->addTab(backPage, tr("Background"));

  // Colour syntax.
  auto* syn = new QWidget;
  auto* yl = new QGridLayout(syn);
  yl->addWidget(
      Text("Enter the syntax that your MUD uses to send color commands in your text", syn), 0, 0, 1,
      8);
  syntaxEn_ = new QCheckBox(tr("Syntax Enabled"), syn);
  yl->addWidget(syntaxEn_, 1, 0, 1, 8);
  // One loop builds both code groups: 0 to 15 are foreground codes, and 16 to 23 are background
  // codes counted from 0 again. For i = 18 the label is B2, in row 2 + 18 / 4 = 6 and column (18 %
  // 4) * 2 = 4, with its edit field in column 5. The last one, 23, is in row 7, so the forms below
  // start at row 8.
  for (int i = 0; i < 24; ++i) {
    const bool fg = i < 16;
    const int n = fg ? i : i - 16;
    auto* label = new QLabel(fg ? QStringLiteral("F%1").arg(n) : QStringLiteral("B%1").arg(n), syn);
    label->setAutoFillBackground(true);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(28);
    codeLabels_[i] = label;
    auto* edit = new QLineEdit(syn);
    edit->setAccessibleName(fg ? QStringLiteral("FCode%1").arg(n)
                               : QStringLiteral("BCode%1").arg(n));
    edit->setMaximumWidth(70);
    syntax_[i] = edit;
    const int row = 2 + i / 4;
    const int col = (i % 4) * 2;
    yl->addWidget(label, row, col);
    yl->addWidget(edit, row, col + 1);
  }
  const std::array<std::pair<const char*, const char*>, 4> forms = {
      {{"Syntax for foreground color", "ForeSyntax"},
       {"Syntax for background color", "BackSyntax"},
       {"Syntax for setting both colors", "BothSyntax"},
       {"Syntax for resetting colors", "ResetSyntax"}}};
  for (int i = 0; i < 4; ++i) {
    auto* edit = new QLineEdit(syn);
    edit->setAccessibleName(QString::fromLatin1(forms[i].second));
    // The four forms take slots 24 to 27, directly after the codes, so that one loop over the
    // model's Syntax covers both.
    syntax_[24 + i] = edit;
    yl->addWidget(new QLabel(QString::fromLatin1(forms[i].first), syn), 8 + i, 0, 1, 4);
    yl->addWidget(edit, 8 + i, 4, 1, 4);
  }
  yl->addWidget(
      Text("In the syntax sections, use F for foreground color code, and B for background code",
           syn),
      12, 0, 1, 8);
  pages_->addTab(syn, tr("Syntax"));

  // The frame's window.
  auto* win = new QWidget;
  auto* wl = new QGridLayout(win);
  wl->addWidget(
      Text("These window settings apply to the overall Tessel application main window", win), 0, 0,
      1, 3);
  wl->addWidget(
      Text("Note that any changes to these settings only take place the next time Tessel is run",
           win),
      1, 0, 1, 3);
  wl->addWidget(
      Text("You can use either a solid color, or a bitmap pattern for the background", win), 2, 0,
      1, 3);
  wl->addWidget(new QLabel(tr("Background color"), win), 3, 0);
  backColor_ = new ColorPanel(win);
  backColor_->setFixedSize(48, 24);
  backColor_->setAccessibleName(QStringLiteral("BackColor"));
  backColor_->setToolTip(tr("The solid background colour of the main window"));
  connect(backColor_, &ColorPanel::clicked, this, [this] { PickPanel(backColor_); });
  wl->addWidget(backColor_, 3, 1);
  useBitmap_ = new QCheckBox(tr("Use bitmap"), win);
  wl->addWidget(useBitmap_, 4, 0);
  auto* nameLine = new QHBoxLayout;
  backName_ = new QLineEdit(win);
  backName_->setAccessibleName(QStringLiteral("Background bitmap"));
  // Runs on each change of the text, whether typed or set by code. The preview label is created
  // further down, so the name must not be set inside Build; ShowModel sets it first.
  connect(backName_, &QLineEdit::textChanged, this, [this] { ShowTestImage(); });
  auto* choose = new QToolButton(win);
  choose->setText(QStringLiteral("..."));
  choose->setToolTip(tr("Change bitmap filename"));
  connect(choose, &QToolButton::clicked, this, [this] {
    const QString file = QFileDialog::getOpenFileName(this, tr("Background bitmap"), BitmapFolder(),
                                                      tr("Bitmaps (*.bmp);;All Files (*)"));
    if (file.isEmpty()) return;
    // Remembered only after a real choice, so cancelling keeps the earlier folder. Setting the
    // name below updates the preview through textChanged, while the "Use bitmap" tick is left as
    // it is.
    BitmapFolder() = QFileInfo(file).absolutePath();
    backName_->setText(file);
  });
  nameLine->addWidget(backName_, 1);
  nameLine->addWidget(choose);
  wl->addLayout(nameLine, 4, 1, 1, 2);
  wl->addWidget(Text("If you leave the filename blank,", win), 5, 0, 1, 2);
  wl->addWidget(Text("the default Tessel marble pattern will be used", win), 6, 0, 1, 2);
  testImage_ = new QLabel(win);
  testImage_->setFixedSize(96, 64);
  testImage_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  testImage_->setAccessibleName(QStringLiteral("Background preview"));
  // The preview spans three rows beside the two lines of text, so that its height doesn't push
  // them apart.
  wl->addWidget(testImage_, 5, 2, 3, 1);
  wl->setRowStretch(8, 1);
  pages_->addTab(win, tr("Window"));

  useColor_ = new QCheckBox(tr("Use colors from Inherited settings file"), this);
  root->addWidget(useColor_);
  root->addWidget(
      Text("If this option is checked, colors for this setting file can be edited", this));
  root->addWidget(Text("but colors from the Inherited file will actually be used.", this));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // OK goes through OKBtnClick, which stores before it closes. Cancel goes straight to reject, so
  // the changed model is simply dropped.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { OKBtnClick(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  root->addWidget(buttons);
}

// Counterpart of ReadControls: a setting added to one needs a line in the other, or it is lost at
// the next round trip.
void ColorPrefDialog::ShowModel() {
  syntaxEn_->setChecked(model_.SyntaxEn);
  useColor_->setChecked(model_.UseColor);
  lockBack_->setChecked(model_.LockBack);
  for (int i = 0; i < 16; ++i) color_[i]->SetColor(model_.Color[i]);
  for (int i = 0; i < 8; ++i) back_[i]->SetColor(model_.Back[i]);
  // The model keeps its texts in code page 1252, so they are converted here and converted back in
  // ReadControls.
  for (int i = 0; i < ColorPrefsModel::kSyntaxFields; ++i)
    syntax_[i]->setText(Cp1252ToQString(model_.Syntax[i]));
  backColor_->SetColor(model_.BackColor);
  backName_->setText(Cp1252ToQString(model_.BackName));
  useBitmap_->setChecked(model_.UseBitmap);
  for (int i = 0; i < 4; ++i) mapping_[i]->setCurrentIndex(model_.Mapping[i]);
  // Needed although setting the name can trigger it: textChanged is not sent when the text stays
  // the same, as with an empty name on the first display.
  ShowTestImage();
  // Has to come after the panels are set, because it copies their colours back into the model;
  // called earlier, it would put the old colours over the new ones.
  UpdateColors();
}

void ColorPrefDialog::ReadControls() {
  model_.SyntaxEn = syntaxEn_->isChecked();
  model_.UseColor = useColor_->isChecked();
  model_.LockBack = lockBack_->isChecked();
  for (int i = 0; i < 16; ++i) model_.Color[i] = color_[i]->Color();
  for (int i = 0; i < 8; ++i) model_.Back[i] = back_[i]->Color();
  for (int i = 0; i < ColorPrefsModel::kSyntaxFields; ++i)
    model_.Syntax[i] = QStringToCp1252(syntax_[i]->text());
  model_.BackColor = backColor_->Color();
  model_.BackName = QStringToCp1252(backName_->text());
  model_.UseBitmap = useBitmap_->isChecked();
  // A combo box without a selection gives -1, which is stored as 0, "Disable".
  for (int i = 0; i < 4; ++i) model_.Mapping[i] = std::max(0, mapping_[i]->currentIndex());
}

// Brings just the two palettes over from the panels, so that the samples are worked out from the
// current colours. Other values still waiting in the controls are left for ReadControls.
void ColorPrefDialog::UpdateColors() {
  for (int i = 0; i < 16; ++i) model_.Color[i] = color_[i]->Color();
  for (int i = 0; i < 8; ++i) model_.Back[i] = back_[i]->Color();
  for (int tag = 0; tag < 5; ++tag) {
    const auto [text, back] = model_.SampleColors(tag);
    // Works on a copy of the label's palette so that the roles not set here keep their colours.
    QPalette pal = samples_[tag]->palette();
    pal.setColor(QPalette::WindowText, ToQColor(text));
    pal.setColor(QPalette::Window, ToQColor(back));
    samples_[tag]->setPalette(pal);
  }
  // The code labels show their colour, in a text colour that stays readable.
  for (int i = 0; i < 24; ++i) {
    const QColor c = ToQColor(i < 16 ? model_.Color[i] : model_.Back[i - 16]);
    QPalette pal = codeLabels_[i]->palette();
    pal.setColor(QPalette::Window, c);
    // Perceived brightness: yellow, cyan and light green take black text.
    const int brightness = (299 * c.red() + 587 * c.green() + 114 * c.blue()) / 1000;
    // The weights add up to 1000, so the result runs from 0 to 255. Pure green gives 587 * 255 /
    // 1000 = 149 and gets black text, while pure red gives 76 and pure blue 29, and both get white
    // text.
    pal.setColor(QPalette::WindowText, brightness > 140 ? Qt::black : Qt::white);
    codeLabels_[i]->setPalette(pal);
  }
}

// Used for the foreground, background and window colour panels alike. A cancelled chooser returns
// an invalid colour, and the panel then stays as it is. The panel holds the choice: UpdateColors
// passes palette colours on to the model at once, but the main window's colour gets there with the
// next ReadControls.
void ColorPrefDialog::PickPanel(ColorPanel* panel) {
  const QColor chosen = QColorDialog::getColor(ToQColor(panel->Color()), this);
  if (!chosen.isValid()) return;
  panel->SetColor(FromQColor(chosen));
  UpdateColors();
}

// The controls are read first so that the picker starts from the present settings. This also
// protects a changed "Use colors" tick, because that box is set from the model again after
// SetSystemColor. An empty result means nothing was picked; the model has then been brought up to
// date but its system colours are unchanged.
void ColorPrefDialog::PickSystemColor(int tag) {
  ReadControls();
  const std::optional<int> attr = AnsiColorDialog::Pick(model_.PickerFor(tag), this);
  if (!attr) return;
  model_.SetSystemColor(tag, *attr);
  useColor_->setChecked(model_.UseColor);
  UpdateColors();
}

void ColorPrefDialog::ShowTestImage() {
  const QString name = backName_->text();
  QPixmap picture;
  if (!name.isEmpty() && QFileInfo::exists(name)) picture.load(name);
  // An empty name, a missing file and a file that can't be read as a picture all leave the pixmap
  // null, and each case shows the built-in pattern.
  if (picture.isNull()) picture = OwnBackground(testImage_->size());
  // The picture is stretched to fill the label without keeping its proportions, so a wide bitmap
  // looks squeezed here.
  testImage_->setPixmap(picture.scaled(testImage_->size(), Qt::IgnoreAspectRatio));
}

// The controls must be read before Store, since typed texts, ticks and the window colour may not
// have reached the model yet. The dialog closes as accepted only after the values are stored.
void ColorPrefDialog::OKBtnClick() {
  ReadControls();
  model_.Store(prefs_, host_);
  accept();
}

}  // namespace tessel
