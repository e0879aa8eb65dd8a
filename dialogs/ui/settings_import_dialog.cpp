/*
 * Shows two lists side by side over one shared SettingsImportModel. Mouse, key and button events
 * go to the model first, and Refresh() then redraws the grids, kind buttons and fields from it, so
 * the marks and the current row are kept in the model and not in the widgets. Open() builds the
 * model, points it at the session's settings and calls Start() to get a file; the modal loop runs
 * only if that succeeds. Pressing Import ends in accept(), which has the model do the import
 * before the dialog closes.
 */
#include "dialogs/ui/settings_import_dialog.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/pref_data.h"
#include "frame/parent_form.h"
#include "frame/session_window.h"
#include "platform/cp1252.h"
#include "session/mud_form.h"

namespace tessel {

namespace {

// The folder of the last settings file chosen, for the next choice.
QString lastImportFolder;

// The bits combine: Shift and Ctrl held together give kShift | kCtrl. It is Alt that arrives at
// the model as kToggle.
int ShiftBits(Qt::KeyboardModifiers modifiers) {
  int bits = 0;
  if (modifiers & Qt::ShiftModifier) bits |= SettingsImportModel::kShift;
  if (modifiers & Qt::ControlModifier) bits |= SettingsImportModel::kCtrl;
  if (modifiers & Qt::AltModifier) bits |= SettingsImportModel::kToggle;
  return bits;
}

}  // namespace

ImportGrid::ImportGrid(SettingsImportModel& model, int side, QWidget* parent)
    : QTableWidget(parent), model_(model), side_(side) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setStretchLastSection(true);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setShowGrid(false);
  setMouseTracking(false);
  // Catches the moves the base class makes for the arrow keys. Refresh() sets the current cell as
  // well; without the refreshing_ test that would count as a key move and call OnChanged, which
  // refreshes again. Row is -1 when no cell is current.
  connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    if (refreshing_ || row < 0) return;
    model_.KeyMove(side_, row);
    if (OnChanged) OnChanged();
  });
}

// Makes a new item for each cell; setItem() takes ownership and deletes the item it replaces, so
// repeated refreshes do not pile up.
void ImportGrid::Refresh() {
  refreshing_ = true;
  const SettingsImportModel::Side& side = model_.GetSide(side_);
  const int columns = model_.Columns();
  setColumnCount(columns);
  // With two columns the first gets a fixed width and the stretched last section takes the rest; a
  // single column fills the grid by that stretch alone.
  if (columns == 2) setColumnWidth(0, 96);
  setRowCount(side.rows.Count());
  const QPalette pal = palette();
  for (int r = 0; r < side.rows.Count(); ++r) {
    const auto [first, second] = model_.RowTexts(side_, r);
    // Marks are indexed in step with the rows, so the model must keep at least one mark for each
    // row.
    const bool marked = side.marks[static_cast<std::size_t>(r)];
    for (int c = 0; c < columns; ++c) {
      auto* item = new QTableWidgetItem(Cp1252ToQString(c == 0 ? first : second));
      item->setBackground(marked ? pal.highlight() : pal.base());
      item->setForeground(marked ? pal.highlightedText() : pal.text());
      setItem(r, c, item);
    }
  }
  // Has to come before refreshing_ is cleared, as setCurrentCell() emits currentCellChanged at
  // once.
  if (side.rows.Valid(side.current)) setCurrentCell(side.current, 0);
  refreshing_ = false;
}

// The base class is not called, which keeps Qt's own current cell and selection handling out of
// the way of the model. A press below the last row passes row -1 on to the model.
void ImportGrid::mousePressEvent(QMouseEvent* event) {
  setFocus();
  if (event->button() != Qt::LeftButton) return;
  const int row = rowAt(event->position().toPoint().y());
  model_.MouseDown(side_, row, ShiftBits(event->modifiers()));
  if (OnChanged) OnChanged();
}

// Comparing the anchor before and after tells whether the model reacted to the drag. Both grids
// are then redrawn only when the anchor moved, not for each small movement within a row.
void ImportGrid::mouseMoveEvent(QMouseEvent* event) {
  const int row = rowAt(event->position().toPoint().y());
  const int anchor = model_.GetSide(side_).anchor;
  model_.MouseMove(side_, row, event->buttons() & Qt::LeftButton);
  if (model_.GetSide(side_).anchor != anchor && OnChanged) OnChanged();
}

void ImportGrid::mouseReleaseEvent(QMouseEvent*) {
  model_.MouseUp(side_);
}

// Space goes to the model and stops here. Other keys reach the base class, and if they move the
// current cell they come back through the currentCellChanged handler.
void ImportGrid::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space) {
    model_.SpaceKey(side_);
    if (OnChanged) OnChanged();
    return;
  }
  QTableWidget::keyPressEvent(event);
}

// Keeps a reference to the model, which must outlive the dialog. Apart from the checked kind, the
// model's content appears only with the first Refresh(), which Start() or the caller has to run.
SettingsImportDialog::SettingsImportDialog(SettingsImportModel& model, FileChooser choose,
                                           QWidget* parent)
    : QDialog(parent), model_(model), choose_(std::move(choose)) {
  setWindowTitle(tr("Import Settings"));
  auto* root = new QVBoxLayout(this);

  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(new QLabel(tr("Settings file:"), this));
  inFile_ = new QLineEdit(this);
  inFile_->setReadOnly(true);
  inFile_->setAccessibleName(tr("Settings file"));
  fileRow->addWidget(inFile_, 1);
  auto* loadBtn = new QToolButton(this);
  loadBtn->setText(QStringLiteral("..."));
  loadBtn->setToolTip(tr("Select input file"));
  fileRow->addWidget(loadBtn);
  root->addLayout(fileRow);

  auto* kindBox = new QGroupBox(this);
  auto* kindRow = new QHBoxLayout(kindBox);
  auto* group = new QButtonGroup(this);
  for (int k = 0; k < SettingsImportModel::kKindCount; ++k) {
    kinds_[k] = new QRadioButton(tr(SettingsImportModel::KindCaption(k)), kindBox);
    // The button's id is the kind number itself, so idClicked can hand it straight to
    // SelectKind().
    group->addButton(kinds_[k], k);
    kindRow->addWidget(kinds_[k]);
  }
  kinds_[model_.GetKind()]->setChecked(true);
  root->addWidget(kindBox);

  auto* grids = new QGridLayout;
  grids->addWidget(new QLabel(tr("Items in the settings file:"), this), 0, 0);
  grids->addWidget(new QLabel(tr("Items to be imported:"), this), 0, 2);
  inGrid_ = new ImportGrid(model_, SettingsImportModel::kSource, this);
  outGrid_ = new ImportGrid(model_, SettingsImportModel::kSelection, this);
  inGrid_->setAccessibleName(tr("Items in the settings file"));
  outGrid_->setAccessibleName(tr("Items to be imported"));
  grids->addWidget(inGrid_, 1, 0);
  grids->addWidget(outGrid_, 1, 2);
  auto* middle = new QVBoxLayout;
  auto* add = new QPushButton(tr("Add >>"), this);
  auto* remove = new QPushButton(tr("<< Remove"), this);
  add->setToolTip(tr("Add the marked items to the items to be imported"));
  remove->setToolTip(tr("Take the marked items out of the items to be imported"));
  middle->addStretch(1);
  middle->addWidget(add);
  middle->addWidget(remove);
  middle->addStretch(1);
  grids->addLayout(middle, 1, 1);
  grids->setColumnStretch(0, 1);
  grids->setColumnStretch(2, 1);
  root->addLayout(grids, 1);

  auto* fields = new QGridLayout;
  nameLabel_ = new QLabel(this);
  valueLabel_ = new QLabel(this);
  name_ = new QLineEdit(this);
  value_ = new QLineEdit(this);
  name_->setReadOnly(true);
  value_->setReadOnly(true);
  fields->addWidget(nameLabel_, 0, 0);
  fields->addWidget(name_, 0, 1);
  fields->addWidget(valueLabel_, 1, 0);
  fields->addWidget(value_, 1, 1);
  root->addLayout(fields);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* import = new QPushButton(tr("Import"), this);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  buttons->addWidget(import);
  buttons->addWidget(cancel);
  root->addLayout(buttons);

  // A change in either grid refreshes the whole dialog, since the two sides and the fields below
  // are drawn from the same model.
  inGrid_->OnChanged = [this] { Refresh(); };
  outGrid_->OnChanged = [this] { Refresh(); };
  // idClicked comes from clicks only, so the setChecked() in Refresh() does not lead back here.
  connect(group, &QButtonGroup::idClicked, this, [this](int kind) {
    model_.SelectKind(kind);
    Refresh();
    inGrid_->setFocus();
  });
  connect(loadBtn, &QToolButton::clicked, this, [this] { Load(); });
  connect(add, &QPushButton::clicked, this, [this] {
    model_.Add();
    Refresh();
  });
  connect(remove, &QPushButton::clicked, this, [this] {
    model_.Remove();
    Refresh();
  });
  // accept() is virtual, so this connection runs the override below and with it the import.
  connect(import, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  resize(640, 420);
}

// The chooser runs before the dialog is visible, starting from the model's present file. Its
// answer, which is nullopt after a cancel, goes to FormShow(), whose result decides whether the
// caller may go on to exec().
bool SettingsImportDialog::Start() {
  const bool shown = model_.FormShow(choose_(model_.InFile));
  Refresh();
  if (shown) inGrid_->setFocus();
  return shown;
}

// An empty string means there is nothing to report. The refresh comes first so that the dialog
// behind the message box already matches the model.
void SettingsImportDialog::Load() {
  const std::string error = model_.LoadBtnClick(choose_(model_.InFile));
  Refresh();
  if (!error.empty()) {
    QMessageBox::warning(this, windowTitle(), Cp1252ToQString(error));
  }
}

void SettingsImportDialog::Refresh() {
  inFile_->setText(Cp1252ToQString(model_.InFile));
  kinds_[model_.GetKind()]->setChecked(true);
  inGrid_->Refresh();
  outGrid_->Refresh();
  // The labels and both fields are shown or hidden together; their texts are set either way, so
  // they are current when they appear again.
  const bool fields = model_.FieldsShown();
  for (QWidget* w : std::initializer_list<QWidget*>{nameLabel_, valueLabel_, name_, value_})
    w->setVisible(fields);
  nameLabel_->setText(tr(model_.NameLabel()));
  valueLabel_->setText(tr(model_.ValueLabel()));
  name_->setText(Cp1252ToQString(model_.FieldName));
  value_->setText(Cp1252ToQString(model_.FieldValue));
}

// The import must come first: QDialog::accept() ends the modal loop, and Open() then carries the
// settings to the session window.
void SettingsImportDialog::accept() {
  model_.Import();
  QDialog::accept();
}

// A current file wins over the remembered folder as the starting point. Choosing
// /games/arctic/a.mud, for example, remembers /games/arctic for later calls in the same run; a
// cancel returns nullopt and leaves the remembered folder alone.
std::optional<std::string> SettingsImportDialog::ChooseSettingsFile(QWidget* parent,
                                                                    const std::string& current) {
  QString start = lastImportFolder;
  if (!current.empty()) start = QString::fromStdString(current);
  const QString file =
      QFileDialog::getOpenFileName(parent, QObject::tr("Import Settings"), start,
                                   QStringLiteral("MUD files (*.mud *.MUD);;All files (*)"));
  if (file.isEmpty()) return std::nullopt;
  lastImportFolder = QFileInfo(file).absolutePath();
  return file.toStdString();
}

// The model is declared before the dialog and so is destroyed after it, as the dialog's reference
// needs. Destination has to be set before exec(), because accept() imports without any further
// setup.
void SettingsImportDialog::Open(TParentForm& frame, TMUDForm& session) {
  const SettingsDirectory directory{frame.Ini().Dirs.SetLoc, frame.Ini().Dirs.SetDir};
  SettingsImportModel model(directory, frame.Ini().Context(), &frame.Ini());
  model.Destination = &session.Prefs();
  SettingsImportDialog dialog(
      model, [&frame](const std::string& current) { return ChooseSettingsFile(&frame, current); },
      &frame);
  if (!dialog.Start()) return;
  dialog.exec();
  // Runs however the dialog was closed, since the result of exec() is not looked at. A session
  // without a window is skipped.
  if (SessionWindow* window = frame.WindowOf(&session)) {
    window->ApplySettings();
    window->UpdateButtonBar();
  }
}

}  // namespace tessel
