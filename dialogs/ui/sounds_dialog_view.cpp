/*
 * Puts a SoundsDialogModel on screen as a modal dialog with two tabs, General and MSP, and carries
 * the edits back into it. Refresh, RefreshGrid and RefreshItem copy from the model to the
 * controls; TakeItem and TakeGeneral copy the other way. The handlers of the sound list call the
 * model and then redraw from it, so the controls hold no state of their own beyond text and ticks
 * not yet taken. The model reaches the session and the frame only through the SoundsHost that Open
 * gives it.
 */
#include "dialogs/ui/sounds_dialog_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/char_db.h"
#include "core/pref_data.h"
#include "core/records.h"
#include "frame/parent_form.h"
#include "platform/cp1252.h"
#include "session/mud_form.h"

namespace tessel {

namespace {

// Qt splits the filters at ";;". Both spellings of an extension are listed for file systems where
// case matters.
constexpr char kSoundFilter[] = "Wav Files (*.wav *.WAV);;MIDI Files (*.mid *.MID);;All Files (*)";
// The folder of the last sound chosen, for the next choice.
QString lastSoundFolder;

// The dialog's view of a session window and the frame.
class FrameSoundsHost : public SoundsHost {
 public:
  // Keeps plain references, so the frame and the session must outlive the host; Open ensures this
  // by making the host a local of a modal call.
  FrameSoundsHost(TParentForm& frame, TMUDForm& session) : frame_(frame), session_(session) {}
  PrefData& Prefs() override { return session_.Prefs(); }
  std::string Caption() const override { return CharDisplayName(session_.Character()); }
  std::string SettingsFolder() const override { return session_.Character().Folder; }
  int SoundLoc() const override { return frame_.Ini().Dirs.SoundLoc; }
  std::string SoundDir() const override { return frame_.Ini().Dirs.SoundDir; }
  const PathContext& Context() const override { return frame_.Ini().Context(); }
  bool SoundOn() const override { return frame_.SoundFlag; }
  // Writes the frame's own flag, so the switch holds for the whole program and not just for this
  // session.
  void SetSoundOn(bool on) override { frame_.SoundFlag = on; }
  IniServices& Ini() override { return frame_.Ini(); }
  void PlaySound(const std::string& file) override {
    // With no sound service the request is dropped silently; the caller gets no sign of it.
    if (SoundServices* sound = frame_.Services().sound)
      sound->PlaySound(&session_, file, 100, 100, 1, true);
  }
  void Beep(int type) override {
    if (SoundServices* sound = frame_.Services().sound) sound->Beep(type);
  }

 private:
  TParentForm& frame_;
  TMUDForm& session_;
};

QToolButton* SmallButton(QWidget* parent, const QString& text, const QString& tip) {
  auto* b = new QToolButton(parent);
  b->setText(text);
  b->setToolTip(tip);
  return b;
}

}  // namespace

// The model is held by reference and must outlive the dialog. It has to be filled beforehand,
// because the constructor ends by showing it.
SoundsDialog::SoundsDialog(SoundsDialogModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setWindowTitle(tr("Sounds"));
  auto* root = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  auto* general = new QWidget(pages_);
  auto* msp = new QWidget(pages_);
  BuildGeneral(general);
  BuildMsp(msp);
  pages_->addTab(general, tr("General"));
  pages_->addTab(msp, tr("MSP"));
  root->addWidget(pages_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // accept is virtual, so this connection runs SoundsDialog::accept, which stores the controls
  // before closing. Cancel goes straight to QDialog::reject and never reaches the model's
  // OKBtnClick.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  root->addWidget(buttons);
  // Comes after both Build methods because it writes to controls on both pages.
  Refresh();
}

void SoundsDialog::BuildGeneral(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  enableSound_ = new QCheckBox(tr("Enable Sounds"), page);
  enableSound_->setToolTip(tr("All sound of the program on or off"));
  layout->addWidget(enableSound_);
  auto* grid = new QGridLayout;
  // The order is fixed by the model: row i edits EventFiles[i], so 0 is the beep and 3 the
  // disconnect sound. A label moved here without its file would put the text in the wrong slot.
  const char* labels[4] = {"Beep Sound", "Startup Sound", "Connect Sound", "Disconnect Sound"};
  for (int i = 0; i < 4; ++i) {
    auto* label = new QLabel(tr(labels[i]) + ":", page);
    events_[i] = new QLineEdit(page);
    events_[i]->setAccessibleName(tr(labels[i]));
    label->setBuddy(events_[i]);
    auto* select = SmallButton(page, QStringLiteral("..."), tr("Select sound"));
    auto* test = SmallButton(page, tr("Test"), tr("Test sound"));
    grid->addWidget(label, i, 0);
    grid->addWidget(events_[i], i, 1);
    grid->addWidget(select, i, 2);
    grid->addWidget(test, i, 3);
    // i is captured by value, since the loop variable is gone by the time the button is clicked.
    connect(select, &QToolButton::clicked, this, [this, i] { ChooseEventSound(i); });
    // Plays what stands in the field now, without storing it in the model, so a sound can be tried
    // before OK.
    connect(test, &QToolButton::clicked, this,
            [this, i] { model_.TestEventSound(QStringToCp1252(events_[i]->text())); });
  }
  events_[0]->setToolTip(tr("A sound file, or a number for a kind of beep"));
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);
  layout->addStretch(1);
}

void SoundsDialog::BuildMsp(QWidget* page) {
  auto* layout = new QHBoxLayout(page);
  auto* left = new QVBoxLayout;
  classFilter_ = new QComboBox(page);
  classFilter_->setEditable(true);
  // Typed text acts as a filter and must not become a list entry; the entries come from the
  // model's ClassItems alone.
  classFilter_->setInsertPolicy(QComboBox::NoInsert);
  classFilter_->setAccessibleName(tr("Sound class"));
  classFilter_->setToolTip(tr("Show the sounds of one class"));
  left->addWidget(classFilter_);
  grid_ = new QTableWidget(page);
  grid_->setColumnCount(2);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->setColumnWidth(0, 20);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  // The cells only display. A sound is edited through the fields to the right of the list.
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setShowGrid(false);
  // Rows follow the font: a text height of 16 pixels gives rows of 20.
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 4);
  grid_->setAccessibleName(tr("Sounds"));
  left->addWidget(grid_, 1);
  auto* del = new QPushButton(tr("Delete sound trigger"), page);
  left->addWidget(del);
  layout->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  auto* form = new QFormLayout;
  sClass_ = new QLabel(page);
  soundName_ = new QLabel(page);
  form->addRow(tr("Class:"), sClass_);
  form->addRow(tr("Trigger:"), soundName_);
  auto* fileRow = new QHBoxLayout;
  soundFile_ = new QLineEdit(page);
  soundFile_->setAccessibleName(tr("Filename"));
  fileRow->addWidget(soundFile_, 1);
  auto* select = SmallButton(page, QStringLiteral("..."), tr("Select sound"));
  auto* test = SmallButton(page, tr("Test"), tr("Test sound"));
  fileRow->addWidget(select);
  fileRow->addWidget(test);
  form->addRow(tr("Filename:"), fileRow);
  right->addLayout(form);
  enable_ = new QCheckBox(tr("Enable this sound"), page);
  right->addWidget(enable_);
  auto* classRow = new QHBoxLayout;
  auto* enableClass = new QPushButton(tr("Enable Class"), page);
  auto* disableClass = new QPushButton(tr("Disable Class"), page);
  classRow->addWidget(enableClass);
  classRow->addWidget(disableClass);
  right->addLayout(classRow);
  auto* group = new QGroupBox(tr(" General MSP Options "), page);
  auto* g = new QVBoxLayout(group);
  enableMsp_ = new QCheckBox(tr("Enable MUD Sound Protocol"), group);
  echoMsp_ = new QCheckBox(tr("Echo MSP triggers"), group);
  g->addWidget(enableMsp_);
  g->addWidget(echoMsp_);
  right->addWidget(group);
  auto* red = new QLabel(tr("Sounds in red could not be found on disk"), page);
  red->setWordWrap(true);
  right->addWidget(red);
  right->addStretch(1);
  layout->addLayout(right, 1);

  // The fields still belong to the previously chosen sound when a click arrives, so they are taken
  // before GridClick changes the row. In the other order the edits would land on the newly clicked
  // sound or be overwritten by RefreshItem.
  connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) {
    TakeItem();
    model_.GridClick(row);
    RefreshGrid();
    RefreshItem();
  });
  // Needs no TakeItem: the first click of the pair has already run the cellClicked handler, which
  // took the fields and passed on the row.
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
    model_.GridDblClick();
    RefreshGrid();
    RefreshItem();
  });
  // The fields are not taken here; what was typed for the sound is dropped, and Refresh fills them
  // anew from the model.
  connect(del, &QPushButton::clicked, this, [this] {
    model_.DelBtnClick();
    Refresh();
  });
  connect(enableClass, &QPushButton::clicked, this, [this] {
    TakeItem();
    model_.EnableClassBtnClick();
    Refresh();
  });
  connect(disableClass, &QPushButton::clicked, this, [this] {
    TakeItem();
    model_.DisableClassBtnClick();
    Refresh();
  });
  // A choice from the drop-down list applies at once; typed text when the
  // focus leaves the box (or Enter is pressed).
  connect(classFilter_, &QComboBox::activated, this, [this](int index) {
    if (refreshing_) return;
    TakeItem();
    model_.ApplyFilter(QStringToCp1252(classFilter_->itemText(index)));
    Refresh();
  });
  // editingFinished also fires when the focus leaves an untouched box. Refresh leaves
  // model_.Filter in the box, so equal text means nothing to do, and the list isn't filtered and
  // rebuilt for nothing.
  connect(classFilter_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
    if (refreshing_) return;
    const std::string text = QStringToCp1252(classFilter_->currentText());
    if (text == model_.Filter) return;
    TakeItem();
    model_.ApplyFilter(text);
    Refresh();
  });
  connect(select, &QToolButton::clicked, this, [this] { ChooseSoundFile(); });
  // The typed file name goes into the model first, because TestSoundFile takes no argument and can
  // only work from the model.
  connect(test, &QToolButton::clicked, this, [this] {
    TakeItem();
    model_.TestSoundFile();
  });
}

// While refreshing_ is set the handlers of the class filter return at once, so rebuilding the
// combo box can't start another ApplyFilter in the middle of the refresh.
void SoundsDialog::Refresh() {
  refreshing_ = true;
  // An empty caption leaves the title as it is, at first the plain "Sounds" from the constructor.
  if (!model_.Caption.empty()) setWindowTitle(Cp1252ToQString(model_.Caption));
  enableSound_->setChecked(model_.EnableSound);
  for (int i = 0; i < 4; ++i) events_[i]->setText(Cp1252ToQString(model_.EventFiles[i]));
  enableMsp_->setChecked(model_.EnableMSP);
  echoMsp_->setChecked(model_.EchoMSP);
  classFilter_->clear();
  for (const std::string& c : model_.ClassItems) classFilter_->addItem(Cp1252ToQString(c));
  // Has to follow the addItem calls: adding to an empty combo box makes the first entry current
  // and would show it in place of the filter.
  classFilter_->setEditText(Cp1252ToQString(model_.Filter));
  // Dropped before RefreshGrid, which sets and clears the same flag. It is a plain bool and
  // doesn't nest, so a call inside the guarded part would end the guard early.
  refreshing_ = false;
  RefreshGrid();
  RefreshItem();
}

// Rebuilds all rows from the model. Row numbers equal positions in SoundList, which is what lets
// the click handler pass its row straight to GridClick.
void SoundsDialog::RefreshGrid() {
  refreshing_ = true;
  grid_->clearContents();
  grid_->setRowCount(model_.GridRowCount());
  for (int row = 0; row < model_.SoundList.Count(); ++row) {
    const SoundRec* s = model_.SoundAt(row);
    // A position without a record keeps its row, left blank, so the rows below still match their
    // positions.
    if (!s) continue;
    auto* mark = new QTableWidgetItem(s->Enabled ? QStringLiteral("\u2714") : QString());
    mark->setForeground(QColor(0, 128, 0));
    mark->setTextAlignment(Qt::AlignCenter);
    auto* name = new QTableWidgetItem(Cp1252ToQString(s->Name));
    // Red marks a sound whose file was not found, as the note on the page tells the user.
    if (!s->Found) name->setForeground(Qt::red);
    grid_->setItem(row, 0, mark);
    grid_->setItem(row, 1, name);
  }
  // An empty list has no current row to select. selectRow doesn't emit cellClicked, so restoring
  // the selection doesn't run the click handler again.
  if (model_.SoundList.Count() > 0) {
    grid_->selectRow(model_.CurRow);
    grid_->scrollToItem(grid_->item(model_.CurRow, 1));
  }
  refreshing_ = false;
}

// No handler listens to the file field or the check box, so setting them here has no effect on the
// model; their values go back only through TakeItem.
void SoundsDialog::RefreshItem() {
  sClass_->setText(Cp1252ToQString(model_.SoundClass));
  soundName_->setText(Cp1252ToQString(model_.SoundName));
  soundFile_->setText(Cp1252ToQString(model_.SoundFile));
  enable_->setChecked(model_.Enable);
}

// Call it before anything that changes the model's current sound. Class and trigger name are
// labels, so file and tick are the only values to take.
void SoundsDialog::TakeItem() {
  model_.SoundFile = QStringToCp1252(soundFile_->text());
  model_.Enable = enable_->isChecked();
}

// Called from accept alone, so the values of the General tab and the two MSP options enter the
// model only with OK.
void SoundsDialog::TakeGeneral() {
  model_.EnableSound = enableSound_->isChecked();
  for (int i = 0; i < 4; ++i) model_.EventFiles[i] = QStringToCp1252(events_[i]->text());
  model_.EnableMSP = enableMsp_->isChecked();
  model_.EchoMSP = echoMsp_->isChecked();
}

// Starts in the folder of the last choice, or in the model's sound folder the first time. Choosing
// /snd/gong.wav puts that full path in the field and makes /snd the next start. Cancelling changes
// neither.
void SoundsDialog::ChooseEventSound(int i) {
  QString start =
      lastSoundFolder.isEmpty() ? QString::fromStdString(model_.SoundFolder()) : lastSoundFolder;
  const QString file = QFileDialog::getOpenFileName(this, tr("Select sound"), start,
                                                    QString::fromUtf8(kSoundFilter));
  if (file.isEmpty()) return;
  events_[i]->setText(file);
  lastSoundFolder = QFileInfo(file).absolutePath();
}

void SoundsDialog::ChooseSoundFile() {
  // Puts the typed name and the tick into the model before it is asked for the current path. With
  // no current path the choice starts in the sound folder.
  TakeItem();
  const QString current = QString::fromStdString(model_.CurrentSoundPath());
  QString start = current.isEmpty() ? QString::fromStdString(model_.SoundFolder()) : current;
  const QString file = QFileDialog::getOpenFileName(this, tr("Select sound"), start,
                                                    QString::fromUtf8(kSoundFilter));
  if (file.isEmpty()) return;
  model_.SoundFileChosen(file.toStdString());
  // Shows the name as the model holds it after the choice, not the raw path. The path is handed
  // over as UTF-8, while the model's SoundFile is read as CP1252.
  soundFile_->setText(Cp1252ToQString(model_.SoundFile));
}

void SoundsDialog::accept() {
  TakeGeneral();
  TakeItem();
  // Sees only the model, so both Take calls must come first.
  model_.OKBtnClick();
  QDialog::accept();
}

// The order of the locals matters: the model is given the host's address and the dialog refers to
// the model, so each is declared before its user and destroyed after it. ChangeMUD and
// FormActivate run before the dialog is built, since its constructor shows the model. The result
// of exec isn't needed, as accept has already done the storing.
void SoundsDialog::Open(TParentForm& frame, TMUDForm& session) {
  FrameSoundsHost host(frame, session);
  SoundsDialogModel model;
  model.ChangeMUD(&host);
  model.FormActivate();
  SoundsDialog dialog(model, &frame);
  dialog.exec();
}

}  // namespace tessel
