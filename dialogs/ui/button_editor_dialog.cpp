/*
 * Builds and drives the single window that edits the buttons of a button bar, with a list, three
 * tabs of settings and a live sample button. Handlers pass each change to model_, then call
 * Refresh to rewrite all controls, or just DrawSample when only the sample can look different.
 * Refresh raises refreshing_ while it writes, and handlers on signals that also fire for changes
 * made by code return early then. Open stores the button under edit before it binds the session
 * and selects another. Button numbers start at 1, while list rows and the indexes given to Store
 * and Load start at 0.
 */
#include "dialogs/ui/button_editor_dialog.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/pref_data.h"
#include "dialogs/model/editor_session.h"
#include "dialogs/ui/ansi_color_dialog.h"
#include "frame/big_btn.h"
#include "frame/button_bar.h"
#include "frame/parent_form.h"
#include "platform/cp1252.h"

namespace tessel {

namespace {

// Becomes null by itself when the dialog is destroyed, which tells Open to create a new one.
QPointer<ButtonEditorDialog> instance;

// Skips equal text because setText moves the cursor to the end, which would disturb typing
// whenever a handler calls Refresh.
void SetText(QLineEdit* edit, const std::string& text) {
  if (edit->text() != Q(text)) edit->setText(Q(text));
}

}  // namespace

ButtonEditorDialog::ButtonEditorDialog(TParentForm* frame)
    : ItemEditorWindow(frame, ButtonEditorModel::kWindowCaption, ButtonEditorModel::kTopKey,
                       ButtonEditorModel::kPlacementSection, kButtonList | kAliasList) {
  Build();
  // Automatic sizes and places are read from the bar's own buttons.
  model_.LivePlace = [](const ButtonRec& rec, int(&place)[4]) {
    // A record with no control, or with one that is not a BarButton, gives false and leaves place
    // untouched. Otherwise place receives left, top, width and height, in that order.
    auto* control = dynamic_cast<BarButton*>(rec.Control);
    if (!control) return false;
    const QRect r = control->geometry();
    place[0] = r.left();
    place[1] = r.top();
    place[2] = r.width();
    place[3] = r.height();
    return true;
  };
}

// Null before the first Open and after the window has been destroyed.
ButtonEditorDialog* ButtonEditorDialog::Instance() {
  return instance;
}

// Reuses the existing window if there is one. The order matters: Store needs the old CurButton and
// must come before Bind and before the new number is set.
ButtonEditorDialog* ButtonEditorDialog::Open(TParentForm& frame, TMUDForm& session, int button) {
  ButtonEditorDialog* d = instance;
  if (!d) {
    d = new ButtonEditorDialog(&frame);
    instance = d;
  }
  // The button being edited is kept before another is taken.
  if (d->isVisible()) d->model_.Store(d->model_.CurButton - 1);
  d->Bind(session);
  // A negative number selects the first button. Because rows start at 0, button 3 gives ListRow 2.
  d->model_.CurButton = button < 0 ? 1 : button;
  d->model_.ListRow = d->model_.CurButton - 1;
  // Already in front, it has no activation to come: it takes the button now.
  if (d->isVisible() && d->isActiveWindow()) d->Activated();
  d->show();
  d->raise();
  d->activateWindow();
  return d;
}

// The name serves both as the accessible name and as the part of the hint before the bar; the
// longer text follows it.
QLineEdit* ButtonEditorDialog::TextField(QWidget* parent, const char* name, const char* hint) {
  auto* e = new QLineEdit(parent);
  e->setAccessibleName(QString::fromLatin1(name));
  SetHint(e, QString::fromLatin1(name) + "|" + QString::fromLatin1(hint));
  return e;
}

// Runs once, from the constructor. The controls are created first and most signals are connected
// at the end, so setting ranges and captions here doesn't reach the model.
void ButtonEditorDialog::Build() {
  auto* root = new QVBoxLayout(this);
  root->addWidget(TopStrip());
  listCaption_ = new QLabel(this);
  root->addWidget(listCaption_);
  auto* body = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  list_ = new QListWidget(this);
  list_->setAccessibleName(tr("Buttons"));
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  left->addWidget(list_, 1);
  auto* listButtons = new QGridLayout;
  // Returns the button so that its action can be connected further down, once the model actions
  // are listed together. The lambda captures by reference and is used only while Build runs.
  auto listButton = [&](const QString& caption, const char* hint, int row, int column) {
    auto* b = new QPushButton(caption, this);
    b->setAccessibleName(QString::fromLatin1(hint));
    SetHint(b, caption + "|" + QString::fromLatin1(hint));
    listButtons->addWidget(b, row, column);
    return b;
  };
  QPushButton* up = listButton(tr("Up"), "Move Button Up", 0, 0);
  QPushButton* down = listButton(tr("Down"), "Move Button Down", 0, 1);
  QPushButton* added = listButton(tr("&New"), "Create a new button", 1, 0);
  QPushButton* copied = listButton(tr("&Copy"), "Make a copy of the selected button", 1, 1);
  QPushButton* deleted = listButton(tr("Delete"), "Delete button", 2, 0);
  left->addLayout(listButtons);
  body->addLayout(left, 1);

  auto* tabs = new QTabWidget(this);
  // Button page.
  auto* page = new QWidget(tabs);
  auto* form = new QFormLayout(page);
  isToggle_ = new QCheckBox(tr("Toggle:"), page);
  SetHint(isToggle_, "Toggle|If selected, button is a toggle, otherwise it is a push button");
  form->addRow(isToggle_);
  offCaption_ =
      TextField(page, "Off Caption", "The Off caption is displayed on the button when it is off");
  form->addRow(tr("Off Caption:"), offCaption_);
  onCaption_ =
      TextField(page, "On Caption", "The On Caption is displayed on the button when it is on");
  form->addRow(tr("On Caption:"), onCaption_);
  auto commandRow = [&](QLineEdit* field, const char* hint) {
    auto* row = new QHBoxLayout;
    row->addWidget(field, 1);
    auto* edit = new QToolButton(page);
    edit->setText(tr("..."));
    edit->setAccessibleName(QString::fromLatin1(hint));
    SetHint(edit, QString::fromLatin1(hint));
    // field is captured by value because this handler lives on after commandRow, whose own
    // captures are references to locals, has gone.
    connect(edit, &QToolButton::clicked, this,
            [this, field] { EditCommandField(this, field, SepChar()); });
    row->addWidget(edit);
    return row;
  };
  onCommand_ =
      TextField(page, "On Command", "The commands to execute when the button is pushed on");
  form->addRow(tr("On Command:"), commandRow(onCommand_, "Edit On Command"));
  offCommand_ =
      TextField(page, "Off Command", "The commands to execute when a toggle button is pushed off");
  form->addRow(tr("Off Command:"), commandRow(offCommand_, "Edit Off Command"));
  for (const char* line :
       {"Push buttons are labelled with the Off Caption and execute",
        "the On Command when pressed.",
        "Toggle buttons store their state in the specified Variable",
        "and display the Off Caption when off, the On Caption when on",
        "execute the On Command when pressed once, ", "the Off Command when pressed again."})
    form->addRow(new QLabel(QString::fromLatin1(line), page));
  tabs->addTab(page, tr("Button"));

  // Advanced page.
  auto* advanced = new QWidget(tabs);
  auto* af = new QFormLayout(advanced);
  boolVal_ = TextField(advanced, "Value", "Expression used to control state of button");
  af->addRow(tr("Value:"), boolVal_);
  toggle_ =
      TextField(advanced, "Variable", "The state of the button (0/1) is stored in the variable");
  af->addRow(tr("Variable:"), toggle_);
  // sample is a reference to a member pointer, so each call also fills onColor_ or offColor_.
  // DrawSample uses both labels, so both rows must exist before the first draw with a session.
  auto colorRow = [&](QLabel*& sample, const char* caption, bool on) {
    auto* row = new QHBoxLayout;
    sample = new QLabel(tr("Sample Text"), advanced);
    sample->setAutoFillBackground(true);
    sample->setFrameShape(QFrame::Box);
    row->addWidget(sample, 1);
    auto* change = new QToolButton(advanced);
    change->setText(tr("..."));
    change->setAccessibleName(on ? tr("Change On color") : tr("Change Off color"));
    SetHint(change, on ? "Change On color" : "Change Off color");
    connect(change, &QToolButton::clicked, this, [this, on] { ChooseColor(on); });
    row->addWidget(change);
    af->addRow(QString::fromLatin1(caption), row);
  };
  colorRow(onColor_, "ON Color", true);
  colorRow(offColor_, "OFF Color", false);
  auto* defaults = new QPushButton(tr("Default Colors"), advanced);
  SetHint(defaults, "Default Colors|Reset button color to default (gray)");
  af->addRow(defaults);
  auto* checks = new QHBoxLayout;
  autoSize_ = new QCheckBox(tr("Auto Size"), advanced);
  SetHint(autoSize_, "Auto Size|Uncheck to customize the button size");
  autoPos_ = new QCheckBox(tr("Auto Position"), advanced);
  SetHint(autoPos_, "Auto Position|Uncheck to customize the position of the button");
  seper_ = new QCheckBox(tr("Separator"), advanced);
  SetHint(seper_, "Separator|If checked, button width/height is used as a blank separator space");
  checks->addWidget(autoSize_);
  checks->addWidget(autoPos_);
  checks->addWidget(seper_);
  af->addRow(checks);
  // All number fields share the upper limit 999 and differ in the lower one: sizes start at 1,
  // positions at 0 and the margin at -1.
  auto spin = [&](int low, const char* name, const char* hint) {
    auto* s = new QSpinBox(advanced);
    s->setRange(low, 999);
    s->setAccessibleName(QString::fromLatin1(name));
    SetHint(s, QString::fromLatin1(name) + "|" + QString::fromLatin1(hint));
    return s;
  };
  width_ = spin(1, "Width", "Width of button in pixels (default is 60)");
  height_ = spin(1, "Height", "Height of button in pixels (default is 23)");
  left_ = spin(0, "Left", "Left position of button in pixels");
  top_ = spin(0, "Top", "Top position of button in pixels");
  auto* sizes = new QHBoxLayout;
  for (QSpinBox* s : {width_, height_, left_, top_}) sizes->addWidget(s);
  af->addRow(tr("Width, height, left, top:"), sizes);
  auto* bitmapRow = new QHBoxLayout;
  bitName_ = TextField(advanced, "Bitmap File", "Name of BMP file to display on button");
  bitmapRow->addWidget(bitName_, 1);
  auto* browse = new QToolButton(advanced);
  browse->setText(tr("..."));
  browse->setAccessibleName(tr("Change bitmap filename"));
  SetHint(browse, "Change bitmap filename");
  bitmapRow->addWidget(browse);
  af->addRow(tr("Bitmap File"), bitmapRow);
  margin_ = spin(-1, "Bitmap Margin", "Margin between bitmap and button caption (-1 centers)");
  af->addRow(tr("Bitmap Margin"), margin_);
  tabs->addTab(advanced, tr("Advanced"));

  // Location page.
  auto* location = new QWidget(tabs);
  auto* lv = new QVBoxLayout(location);
  auto* group = new QGroupBox(tr("Location"), location);
  auto* gl = new QVBoxLayout(group);
  // The loop index is the position number in both directions: it is sent to the model on a click,
  // and Refresh uses BarPos to find the radio button to check.
  for (int p = 0; p < 5; ++p) {
    positions_[p] =
        new QRadioButton(QString::fromLatin1(ButtonEditorModel::kBarPositions[p]), group);
    gl->addWidget(positions_[p]);
    // clicked comes from the user and not from setChecked, so the Refresh below doesn't trigger
    // the handler again.
    connect(positions_[p], &QRadioButton::clicked, this, [this, p] {
      model_.BarPositionChosen(p);
      Refresh();
    });
  }
  lv->addWidget(group);
  lv->addWidget(new QLabel(tr("Select the location of the button bar"), location));
  lv->addWidget(new QLabel(tr("or select None to hide the button bar"), location));
  lv->addStretch(1);
  tabs->addTab(location, tr("Location"));

  auto* right = new QVBoxLayout;
  right->addWidget(tabs, 1);
  inherited_ = new QLabel(tr("Inherited from parent settings file"), this);
  inherited_->setStyleSheet(QStringLiteral("color: red"));
  right->addWidget(inherited_);
  auto* sampleRow = new QHBoxLayout;
  test_ = new TBigBtn(this);
  test_->setAccessibleName(tr("Sample Button"));
  SetHint(test_, "Sample Button|This is a sample of the current button");
  sampleRow->addWidget(test_);
  sampleRow->addStretch(1);
  auto* ok = new QPushButton(tr("OK"), this);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  sampleRow->addWidget(ok);
  sampleRow->addWidget(cancel);
  right->addLayout(sampleRow);
  body->addLayout(right, 2);
  root->addLayout(body, 1);
  // Kept in a local so that the handler of the sample button can show its text there.
  QLabel* help = HelpStrip();
  root->addWidget(help);

  // The list and its buttons.
  ConnectRowClicks(this, list_, model_, &ButtonEditorModel::ClickRow, refreshing_);
  connect(list_, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // A right click on another row selects that button first, so the menu acts on the one under
    // the mouse. Row 2 is compared with button 3 by taking 1 off. Empty space gives row -1 and
    // leaves the selection alone.
    const int row = list_->row(list_->itemAt(at));
    if (row >= 0 && row != model_.CurButton - 1) {
      model_.ClickRow(row);
      Refresh();
    }
    QMenu menu(this);
    QAction* up = menu.addAction(tr("Move Up"));
    QAction* down = menu.addAction(tr("Move Down"));
    menu.addSeparator();
    QAction* added = menu.addAction(tr("New"));
    QAction* copied = menu.addAction(tr("Copy"));
    QAction* deleted = menu.addAction(tr("Delete"));
    QAction* chosen = menu.exec(list_->viewport()->mapToGlobal(at));
    // A dismissed menu returns null, which equals none of the actions, so only the Refresh below
    // takes place.
    if (chosen == up) model_.MoveUp();
    if (chosen == down) model_.MoveDown();
    if (chosen == added) model_.NewButton();
    if (chosen == copied) model_.CopyButton();
    if (chosen == deleted) model_.DeleteButton();
    Refresh();
  });
  ConnectModelActions(this, model_,
                      {{up, &ButtonEditorModel::MoveUp},
                       {down, &ButtonEditorModel::MoveDown},
                       {added, &ButtonEditorModel::NewButton},
                       {copied, &ButtonEditorModel::CopyButton},
                       {deleted, &ButtonEditorModel::DeleteButton},
                       {defaults, &ButtonEditorModel::DefaultColors}});

  // The fields.
  connect(offCaption_, &QLineEdit::textEdited, this, [this](const QString& t) {
    model_.OffCaptionChanged(QStringToCp1252(t));
    Refresh();
  });
  // Connects one field to one string of the model, chosen by a pointer to member. textChanged is
  // used so that text set by code, such as a browsed file name, also reaches the model; the
  // refreshing_ test keeps out the writes made by Refresh. Only the sample is redrawn, since the
  // field already shows the new text.
  auto text = [this](QLineEdit* e, std::string ButtonEditorModel::*field, bool shows) {
    connect(e, &QLineEdit::textChanged, this, [this, field, shows](const QString& t) {
      if (refreshing_) return;
      model_.TextChanged(model_.*field, QStringToCp1252(t), shows);
      DrawSample();
    });
  };
  text(onCaption_, &ButtonEditorModel::OnCaption, true);
  text(toggle_, &ButtonEditorModel::Toggle, true);
  text(boolVal_, &ButtonEditorModel::BoolVal, true);
  text(onCommand_, &ButtonEditorModel::OnCommand, false);
  text(offCommand_, &ButtonEditorModel::OffCommand, false);
  text(bitName_, &ButtonEditorModel::BitName, true);
  // The check boxes use clicked, which setChecked doesn't emit, so these handlers need no
  // refreshing_ test. A full Refresh follows because the choice also decides which other fields
  // are enabled.
  connect(isToggle_, &QCheckBox::clicked, this, [this](bool on) {
    model_.IsToggleClicked(on);
    Refresh();
  });
  connect(autoSize_, &QCheckBox::clicked, this, [this](bool on) {
    model_.AutoSizeClicked(on);
    Refresh();
  });
  connect(autoPos_, &QCheckBox::clicked, this, [this](bool on) {
    model_.AutoPosClicked(on);
    Refresh();
  });
  connect(seper_, &QCheckBox::clicked, this, [this](bool on) {
    model_.SeparatorClicked(on);
    Refresh();
  });
  for (QSpinBox* s : {width_, height_, left_, top_}) {
    // Any one change sends all four numbers. The guard is vital here: when Refresh sets the width,
    // the other three boxes still hold the previous button's values, and without the test these
    // would be written into the model.
    connect(s, &QSpinBox::valueChanged, this, [this] {
      if (refreshing_) return;
      model_.SizeChanged(width_->value(), height_->value(), left_->value(), top_->value());
      Refresh();
    });
  }
  connect(margin_, &QSpinBox::valueChanged, this, [this](int m) {
    // setValue in Refresh fires this signal too, so changes made during a refresh are ignored.
    if (refreshing_) return;
    model_.MarginChanged(m);
    DrawSample();
  });
  connect(browse, &QToolButton::clicked, this, [this] {
    // Being static, the folder is remembered until the program ends, even if the window is
    // destroyed and created again.
    static QString lastFolder;
    const QString file = QFileDialog::getOpenFileName(this, tr("Bitmap File"), lastFolder,
                                                      tr("Images (*.bmp *.BMP)"));
    // The name is empty when the user cancels, and then both the field and the remembered folder
    // stay as they are.
    if (file.isEmpty()) return;
    lastFolder = QFileInfo(file).absolutePath();
    // Nothing more is needed here: the textChanged handler of this field passes the name to the
    // model and redraws the sample.
    bitName_->setText(file);
  });
  connect(test_, &QAbstractButton::clicked, this, [this, help] {
    // TestClick comes before the redraw, so that the sample shows the state the click leaves
    // behind. The text it returns goes to the help line.
    const std::string shown = model_.TestClick();
    DrawSample();
    help->setText(Q(shown));
  });
  connect(ok, &QPushButton::clicked, this, [this] {
    model_.Ok();
    close();
  });
  connect(cancel, &QPushButton::clicked, this, [this] {
    // The controls are rewritten after the model cancels and before the window closes, so they no
    // longer show the dropped edits.
    model_.Cancel();
    Refresh();
    close();
  });
  resize(620, 420);
}

// Does nothing without a session. Cancelling the picker gives an empty optional, so the color
// stays unchanged; otherwise the low 8 bits of the choice are passed on.
void ButtonEditorDialog::ChooseColor(bool on) {
  if (!Session()) return;
  if (const std::optional<int> chosen = AnsiColorDialog::Pick(model_.ColorPicker(on), this)) {
    model_.ColorChosen(on, static_cast<std::uint8_t>(*chosen & 0xff));
    Refresh();
  }
}

// Draws the sample button from model_.Work and the two color samples from OnAttr and OffAttr. It
// works without a session too, but then captions are not expanded and the session's colors are not
// applied.
void ButtonEditorDialog::DrawSample() {
  const ButtonRec& w = model_.Work;
  // Only a toggle can be shown pressed; for a push button TestDown has no effect on the sample.
  const bool down = w.IsToggle && model_.TestDown;
  // A pressed toggle shows its On Caption, but falls back to the Off Caption when that is empty.
  // With On Caption empty and Off Caption "Map", the sample reads "Map" in both states.
  std::string caption = down && !w.OnCaption.empty() ? w.OnCaption : w.OffCaption;
  if (Session()) caption = Session()->ExpandText(caption);
  test_->setText(Q(caption));
  test_->SetGroupIndex(w.IsToggle ? 1 : 0);
  test_->AllowAllUp = true;
  test_->SetDown(down);
  // With automatic size the sample is 60 by 23 pixels, the same defaults that the width and height
  // hints give.
  if (w.AutoSize)
    test_->setFixedSize(60, 23);
  else
    test_->setFixedSize(w.Width, w.Height);
  test_->SetMargin(w.Margin);
  const QString bitmap = Q(w.Bitmap);
  // An empty name or a file that doesn't exist sets an empty pixmap, which replaces the picture of
  // the button shown before.
  test_->SetGlyph(!bitmap.isEmpty() && QFileInfo::exists(bitmap) ? QPixmap(bitmap) : QPixmap());
  // Starts afresh from the dialog's own palette on each draw, so colors of the previous button
  // can't linger on the sample.
  QPalette pal = palette();
  QColor face = pal.color(QPalette::Button);
  if (Session()) {
    const auto [fore, back] = Session()->Prefs().ColorPair(down ? w.OnColor : w.OffColor);
    // A back value of -16 keeps the dialog's own face and text colors. For other values both
    // colors of the pair are taken, with the on or off pair picked by the pressed state.
    if (back != -16) {
      face = ToQColor(back);
      pal.setColor(QPalette::ButtonText, ToQColor(fore));
    }
    // Both labels are drawn whatever the sample's state, each from a new copy of the dialog's
    // palette. An attribute with back at -16 therefore returns its label to the plain look.
    for (auto [label, attr] : {std::pair{onColor_, model_.OnAttr}, {offColor_, model_.OffAttr}}) {
      const auto [f, b] = Session()->Prefs().ColorPair(attr);
      QPalette lp = palette();
      if (b != -16) {
        lp.setColor(QPalette::WindowText, ToQColor(f));
        lp.setColor(QPalette::Window, ToQColor(b));
      }
      label->setPalette(lp);
    }
  }
  test_->Color = face;
  test_->setPalette(pal);
  test_->update();
  // Cleared last, as the sample now matches the model.
  model_.SampleChanged = false;
}

// Copies the whole model into the controls and redraws the sample. refreshing_ must be true before
// the first write and false only after the last, because text fields and number boxes signal
// changes made by code as well.
void ButtonEditorDialog::Refresh() {
  refreshing_ = true;
  listCaption_->setText(Q(model_.ListCaption()));
  ShowListRows(list_, model_.Rows, model_.ListRow);
  SetText(onCaption_, model_.OnCaption);
  SetText(offCaption_, model_.OffCaption);
  SetText(onCommand_, model_.OnCommand);
  SetText(offCommand_, model_.OffCommand);
  SetText(boolVal_, model_.BoolVal);
  SetText(toggle_, model_.Toggle);
  SetText(bitName_, model_.BitName);
  isToggle_->setChecked(model_.IsToggle);
  // A push button uses just the Off Caption and the On Command, so the other two fields are open
  // only for toggles.
  onCaption_->setEnabled(model_.IsToggle);
  offCommand_->setEnabled(model_.IsToggle);
  autoSize_->setChecked(model_.AutoSize);
  autoPos_->setChecked(model_.AutoPos);
  seper_->setChecked(model_.Seper);
  // setValue limits the number to the box's range, so a width of 0 in the model appears as 1. The
  // guard stops that 1 from being sent back at this point.
  width_->setValue(model_.ButWidth);
  height_->setValue(model_.ButHeight);
  left_->setValue(model_.ButLeft);
  top_->setValue(model_.ButTop);
  margin_->setValue(model_.Margin);
  // Size and position can be typed only while their automatic setting is off. The values are still
  // shown when the boxes are disabled.
  width_->setEnabled(!model_.AutoSize);
  height_->setEnabled(!model_.AutoSize);
  left_->setEnabled(!model_.AutoPos);
  top_->setEnabled(!model_.AutoPos);
  inherited_->setVisible(model_.InheritedShown);
  // The range test protects the array of five radio buttons. A BarPos outside 0 to 4 leaves the
  // present choice as it was.
  if (model_.BarPos >= 0 && model_.BarPos < 5) positions_[model_.BarPos]->setChecked(true);
  DrawSample();
  // The request for focus is served once and then cleared, so that later refreshes leave the focus
  // where the user put it.
  if (model_.FocusCaption) {
    offCaption_->setFocus();
    model_.FocusCaption = false;
  }
  refreshing_ = false;
}

// Loads the list first and then the current button, whose number is turned into an index by taking
// 1 off. It changes only the model; the controls follow at the next Refresh.
void ButtonEditorDialog::ReloadBound() {
  model_.LoadList();
  model_.Load(model_.CurButton - 1);
}

}  // namespace tessel
