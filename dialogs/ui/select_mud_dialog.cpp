/*
 * Lets the user pick a game from one of three list files or type its name, host and port.
 * TSelectMUD draws what a SelectMUDModel holds: choosing a list, filtering and selecting a row go
 * to the model first, and ShowRows and ShowFields then repaint from it. The first show loads the
 * list, and while its file is missing TUpdateDlg offers the download links. SelectMUDPicker wraps
 * all this in a function that runs the dialog and copies the fields to the caller's pick.
 */
#include "dialogs/ui/select_mud_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "core/file_names.h"
#include "frame/parent_form.h"
#include "platform/cp1252.h"

namespace tessel {

namespace {

// A label whose text is a link that the dialog opens itself.
QLabel* LinkLabel(const std::string& address, QWidget* parent) {
  // The address is escaped because it goes into rich text, where a quote or an ampersand would
  // break the link. Both strings go in through one arg call, so a percent sign with a digit inside
  // the address is not taken for a place marker. A click only emits linkActivated, leaving the
  // opening to the dialog.
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::RichText);
  label->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                     .arg(Q(address).toHtmlEscaped(), Q(address).toHtmlEscaped()));
  label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  label->setOpenExternalLinks(false);
  return label;
}

TSelectMUD::WizardShow& WizardShowHook() {
  // One function for the whole program, empty until SetWizardShow fills it; SelectMUDPicker looks
  // it up on each run.
  static TSelectMUD::WizardShow show;
  return show;
}

// Opens an address through the frame when it is one that may be opened.
bool OpenAddress(FrameServices* frame, const std::string& address) {
  // With no frame or an address that IsOpenableAddress refuses, nothing happens and the result is
  // false. Link clicks in both dialogs pass through this check, including addresses that came from
  // a list file.
  if (!frame || !IsOpenableAddress(address)) return false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  frame->OpenURL(address);
  QApplication::restoreOverrideCursor();
  return true;
}

}  // namespace

// ----------------------------------------------------------------- update

const std::vector<std::string>& TUpdateDlg::DownloadAddresses() {
  // The order must match the file names and titles in the TUpdateDlg constructor, which pairs them
  // by index.
  static const std::vector<std::string> addresses = {
      "ftp://ftp.example.org/pub/mud/mudlist.txt",
      "http://www.example.org/tessel/mudlist2.db",
      "http://www.example.org/tessel/mudlist.doc",
  };
  return addresses;
}

TUpdateDlg::TUpdateDlg(FrameServices* frame, QWidget* parent) : QDialog(parent), frame_(frame) {
  setWindowTitle(QStringLiteral("Update List"));
  auto* root = new QVBoxLayout(this);
  root->addWidget(
      new QLabel(QStringLiteral("Click on the URL's below to launch your Web browser "), this));
  root->addWidget(new QLabel(QStringLiteral("and download the new MUD lists"), this));
  auto* grid = new QGridLayout;
  // The names the picker looks for, so that a downloaded list is found.
  const char* files[] = {"mudlist.txt", "mudlist2.db", "mudlist.doc"};
  const char* titles[] = {"The MUD List", "MUD Connector (small list)", "MUD Connector (big list)"};
  // Each list takes two grid rows: for i = 1 the name and title go to row 2 and the link to row 3.
  for (int i = 0; i < 3; ++i) {
    auto* file = new QLabel(QString::fromLatin1(files[i]), this);
    QFont bold = file->font();
    bold.setBold(true);
    file->setFont(bold);
    grid->addWidget(file, i * 2, 0);
    grid->addWidget(new QLabel(QString::fromLatin1(titles[i]), this), i * 2, 1);
    const std::string address = DownloadAddresses()[static_cast<std::size_t>(i)];
    QLabel* link = LinkLabel(address, this);
    link->setAccessibleName(QString::fromLatin1(files[i]));
    // The address is captured by copy, since the click comes long after the loop's variable is
    // gone.
    connect(link, &QLabel::linkActivated, this, [this, address] { Label5Click(address); });
    grid->addWidget(link, i * 2 + 1, 1);
  }
  root->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  // OK fetches nothing itself; it only closes with Accepted, which the picker takes as the sign to
  // read the list file again.
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  root->addLayout(buttons);
}

void TUpdateDlg::Label5Click(const std::string& address) {
  OpenAddress(frame_, address);
}

// ----------------------------------------------------------------- picker

TSelectMUD::TSelectMUD(IniServices& ini, SelectMUDModel::FileFinder finder, FrameServices* frame,
                       QWidget* parent)
    : QDialog(parent), model_(ini, std::move(finder)), frame_(frame) {
  // Returns true when the user closed the update window with OK. ReadMUDList keeps asking while
  // this is true and the file is still missing.
  AskUpdate = [this] {
    TUpdateDlg update(frame_, this);
    return update.exec() == QDialog::Accepted;
  };
  Build();
}

std::unique_ptr<TSelectMUD> TSelectMUD::ForFrame(TParentForm& frame) {
  ProgramIni& ini = frame.Ini();
  // Turns a list's file name into a full path using the character directory settings, and gives an
  // empty string when no regular file is there. The error code overload is used so that an
  // unreadable path counts as missing instead of throwing. The program's settings are captured by
  // reference and must outlive the dialog.
  auto finder = [&ini](const std::string& fileName) -> std::string {
    std::string name = fileName;
    const std::string path =
        ResolveFileName(name, ini.Dirs.CharLoc, "", "", ini.Dirs.CharDir, ini.Context());
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) ? path : std::string();
  };
  // The frame is both the service for opening links and the Qt parent. The returned pointer owns
  // the dialog, so it has to go before the frame does.
  auto dialog = std::make_unique<TSelectMUD>(ini, finder, &frame, &frame);
  dialog->ShowHelp = [&frame](const std::string& topic) { frame.ShowHelp(topic); };
  return dialog;
}

// Creates the widgets and connections but loads nothing; the list is first read in showEvent. The
// filter and address panels are separate widgets so that ApplyLayout can hide each as a whole.
void TSelectMUD::Build() {
  setWindowTitle(QStringLiteral("MUD Connector"));
  auto* root = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  root->addLayout(top);

  // Left: the texts and the fields.
  auto* left = new QVBoxLayout;
  top->addLayout(left, 1);
  left->addWidget(new QLabel(QStringLiteral("Select the MUD to connect to"), this));
  left->addWidget(new QLabel(QStringLiteral("from the list on the right, or"), this));
  left->addWidget(new QLabel(QStringLiteral("fill in the values below."), this));
  auto* fields = new QFormLayout;
  name_ = new QLineEdit(this);
  host_ = new QLineEdit(this);
  port_ = new QLineEdit(this);
  fields->addRow(QStringLiteral("&Name:"), name_);
  fields->addRow(QStringLiteral("&Host:"), host_);
  fields->addRow(QStringLiteral("&Port:"), port_);
  left->addLayout(fields);
  addrPanel_ = new QWidget(this);
  auto* addr = new QFormLayout(addrPanel_);
  addr->setContentsMargins(0, 0, 0, 0);
  addr_ = new QLineEdit(addrPanel_);
  addr_->setReadOnly(true);
  useBtn_ = new QCheckBox(QStringLiteral("Use"), addrPanel_);
  useBtn_->setToolTip(QStringLiteral("Connect to the address instead of the host name"));
  auto* addrRow = new QHBoxLayout;
  addrRow->addWidget(addr_, 1);
  addrRow->addWidget(useBtn_);
  addr->addRow(QStringLiteral("Address:"), addrRow);
  mudType_ = new QLineEdit(addrPanel_);
  mudType_->setReadOnly(true);
  addr->addRow(QStringLiteral("Type:"), mudType_);
  urlLabel_ = new QLabel(QStringLiteral("URL"), addrPanel_);
  urlText_ = new QLabel(addrPanel_);
  urlText_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::TextSelectableByMouse);
  urlText_->setOpenExternalLinks(false);
  connect(urlText_, &QLabel::linkActivated, this, [this] { URLTextClick(); });
  addr->addRow(urlLabel_, urlText_);
  left->addWidget(addrPanel_);
  left->addStretch();

  // Right: the list choice, the filter and the games.
  auto* right = new QVBoxLayout;
  top->addLayout(right, 1);
  listGroup_ = new QButtonGroup(this);
  listGroup_->setExclusive(true);
  auto* listRow = new QHBoxLayout;
  const char* captions[] = {"The MUD List", "MUD Connector (small)", "MUD Connector (big)"};
  for (int i = 0; i < 3; ++i) {
    auto* b = new QPushButton(QString::fromLatin1(captions[i]), this);
    b->setCheckable(true);
    b->setToolTip(QString::fromLatin1(MUDListFileName(static_cast<MUDListKind>(i))));
    // The button's id is the numeric value of its MUDListKind, which ChooseList relies on in both
    // directions.
    listGroup_->addButton(b, i);
    listRow->addWidget(b);
  }
  // idClicked comes only from a click, so the setChecked call in ChooseList does not lead back
  // here.
  connect(listGroup_, &QButtonGroup::idClicked, this,
          [this](int id) { ChooseList(static_cast<MUDListKind>(id)); });
  right->addLayout(listRow);
  auto* updateBtn = new QPushButton(QStringLiteral("Update List"), this);
  connect(updateBtn, &QPushButton::clicked, this, [this] {
    if (AskUpdate()) ReadMUDList();
  });
  filterPanel_ = new QWidget(this);
  auto* filterRow = new QHBoxLayout(filterPanel_);
  filterRow->setContentsMargins(0, 0, 0, 0);
  filterBox_ = new QComboBox(filterPanel_);
  filterBox_->setEditable(true);
  // Typed filter text is not added to the drop-down, which keeps just the model's items.
  filterBox_->setInsertPolicy(QComboBox::NoInsert);
  for (const std::string& item : MUDFilterItems()) filterBox_->addItem(Q(item));
  filterBox_->lineEdit()->setMaxLength(40);
  auto* filterLabel = new QLabel(QStringLiteral("&Filter:"), filterPanel_);
  filterLabel->setBuddy(filterBox_);
  filterRow->addWidget(filterLabel);
  filterRow->addWidget(filterBox_, 1);
  // A choice from the list applies at once, typed text when it is done.
  connect(filterBox_, &QComboBox::activated, this,
          [this](int index) { ApplyFilterText(filterBox_->itemText(index)); });
  connect(filterBox_->lineEdit(), &QLineEdit::editingFinished, this,
          [this] { ApplyFilterText(filterBox_->currentText()); });
  auto* updateRow = new QHBoxLayout;
  updateRow->addWidget(filterPanel_, 1);
  updateRow->addWidget(updateBtn);
  right->addLayout(updateRow);
  list_ = new QListWidget(this);
  list_->setAccessibleName(QStringLiteral("MUDs"));
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    // While ShowRows refills the list, the row changes are its own and not the user's; passing
    // them on would overwrite the model's selection.
    if (filling_) return;
    model_.Select(row);
    ShowFields();
  });
  right->addWidget(list_, 1);
  count_ = new QLabel(this);
  right->addWidget(count_);

  description_ = new QPlainTextEdit(this);
  description_->setReadOnly(true);
  description_->setFixedHeight(120);
  description_->setAccessibleName(QStringLiteral("Description"));
  root->addWidget(description_);

  auto* buttons = new QHBoxLayout;
  statBar_ = new QLabel(this);
  statBar_->setFrameShape(QFrame::StyledPanel);
  buttons->addWidget(statBar_, 1);
  nextBtn_ = new QPushButton(QStringLiteral("&Connect"), this);
  nextBtn_->setDefault(true);
  connect(nextBtn_, &QPushButton::clicked, this, &QDialog::accept);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* help = new QPushButton(QStringLiteral("&Help"), this);
  connect(help, &QPushButton::clicked, this, [this] {
    // ShowHelp is set by ForFrame; a dialog made without it says so in the status bar.
    if (ShowHelp)
      ShowHelp("mud_lists");
    else
      statBar_->setText(QStringLiteral(" Help: not available yet"));
  });
  buttons->addWidget(nextBtn_);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  root->addLayout(buttons);
  resize(620, 420);
}

void TSelectMUD::SetNextCaption(const QString& caption) {
  nextBtn_->setText(caption);
}

void TSelectMUD::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog can be shown more than once, for example after being hidden; the flag stops a later
  // show from reloading the list and wiping the fields. model_.Show comes first because the filter
  // and the list kind are taken from the model right after it.
  if (shown_) return;
  shown_ = true;
  model_.Show();
  filterBox_->setEditText(Q(model_.Filter()));
  ChooseList(model_.Kind());
}

// Switches the model before the filter text, the layout and the rows are taken from it.
// setEditText fires neither of the filter's two connections, so the filter is not applied a second
// time.
void TSelectMUD::ChooseList(MUDListKind kind) {
  if (QAbstractButton* b = listGroup_->button(static_cast<int>(kind))) b->setChecked(true);
  model_.ChooseList(kind);
  filterBox_->setEditText(Q(model_.Filter()));
  ApplyLayout();
  ReadMUDList();
}

void TSelectMUD::ReadMUDList() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  bool found = model_.ReadMUDList();
  // The wait cursor is taken off before the loop, which may open a window the user has to work in.
  QApplication::restoreOverrideCursor();
  // While the file is missing, the user is told where to get it; Cancel
  // leaves the list empty.
  while (!found) {
    if (!AskUpdate()) break;
    found = model_.ReadMUDList();
  }
  statBar_->setText(Q(model_.Content().status));
  ShowRows();
}

void TSelectMUD::ApplyLayout() {
  const MUDListLayout parts = LayoutOf(model_.Kind());
  // isHidden tells whether the memo itself was hidden, while isVisible would also be false
  // whenever the dialog is not on screen.
  const bool wasShown = !description_->isHidden();
  filterPanel_->setVisible(parts.filterAndAddress);
  addrPanel_->setVisible(parts.filterAndAddress);
  urlLabel_->setVisible(parts.web);
  urlText_->setVisible(parts.web);
  description_->setVisible(parts.description);
  // The dialog grows and shrinks by the memo's height.
  if (wasShown != parts.description) {
    // The memo's fixed 120 pixels plus one layout gap: with a gap of 6, a dialog 420 high is
    // resized to 294 when the memo goes and back to 420 when it returns. Comparing with the
    // earlier state keeps two lists of the same layout from changing the size twice.
    const int change = description_->height() + (layout() ? layout()->spacing() : 0);
    resize(width(), height() + (parts.description ? change : -change));
  }
}

void TSelectMUD::ShowRows() {
  // Clearing and selecting emit currentRowChanged, which the flag makes the handler ignore.
  // ShowFields is therefore called once at the end. The rows are added in the model's order, so a
  // list row number can go straight to Select.
  filling_ = true;
  list_->clear();
  const SortedRows& rows = model_.Rows();
  for (int i = 0; i < rows.Count(); ++i) list_->addItem(Q(rows.Text(i)));
  list_->setCurrentRow(model_.Selected());
  filling_ = false;
  count_->setText(Q(model_.CountText()));
  // Focus moves to the list only when there is a row to pick and the dialog is on screen.
  if (list_->count() > 0 && isVisible()) list_->setFocus();
  ShowFields();
}

// Overwrites the name, host and port, including what the user typed, so it runs only after the
// model's selection or rows may have changed.
void TSelectMUD::ShowFields() {
  name_->setText(Q(model_.Name));
  host_->setText(Q(model_.Host));
  port_->setText(Q(model_.Port));
  addr_->setText(Q(model_.Addr));
  mudType_->setText(Q(model_.MudType));
  description_->setPlainText(Q(model_.Description));
  // Only an address that may be opened is a link; anything else is text.
  if (IsOpenableAddress(model_.Web)) {
    urlText_->setTextFormat(Qt::RichText);
    urlText_->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(Q(model_.Web).toHtmlEscaped()));
  } else {
    // Plain text format keeps markup in a list entry from being interpreted by the label.
    urlText_->setTextFormat(Qt::PlainText);
    urlText_->setText(Q(model_.Web));
  }
}

void TSelectMUD::ApplyFilterText(const QString& text) {
  // The combo box can report the same text twice, once when an item is chosen and again when its
  // field loses focus. Equal text returns early, so the rows are not rebuilt and typed fields stay
  // as they are.
  if (S(text) == model_.Filter()) return;
  model_.SetFilter(S(text));
  ShowRows();
}

bool TSelectMUD::URLTextClick() {
  return OpenAddress(frame_, model_.Web);
}

// This and the getters below read the widgets, not the model, so changes typed over a selected
// game are what the caller receives.
std::string TSelectMUD::NameText() const {
  return S(name_->text());
}
std::string TSelectMUD::HostText() const {
  return S(host_->text());
}
std::string TSelectMUD::PortText() const {
  return S(port_->text());
}
std::string TSelectMUD::AddrText() const {
  return S(addr_->text());
}
std::string TSelectMUD::MudTypeText() const {
  return S(mudType_->text());
}
bool TSelectMUD::UseAddress() const {
  return useBtn_->isChecked();
}

// Replaces how SelectMUDPicker runs the dialog from now on, for every frame; an empty function
// brings back the modal exec.
void TSelectMUD::SetWizardShow(WizardShow show) {
  WizardShowHook() = std::move(show);
}

MudPicker SelectMUDPicker(TParentForm& frame) {
  // The returned function refers to the frame, which must outlive it. Each call makes a new
  // dialog, so nothing typed in an earlier run is carried over by the widgets.
  return [&frame](const std::string& nextCaption, MudPick& pick) {
    std::unique_ptr<TSelectMUD> dialog = TSelectMUD::ForFrame(frame);
    dialog->SetNextCaption(Q(nextCaption));
    const TSelectMUD::WizardShow& show = WizardShowHook();
    // A set hook decides the result by itself, and its number is handed back unchanged. Otherwise
    // Accepted becomes 1 and anything else 2.
    const int result = show ? show(*dialog) : dialog->exec() == QDialog::Accepted ? 1 : 2;
    // The pick is filled only for result 1, so a cancelled run leaves the caller's values alone.
    // The fields are copied here because the dialog is destroyed on return.
    if (result == 1) {
      pick.Name = dialog->NameText();
      pick.Host = dialog->HostText();
      pick.Port = dialog->PortText();
      pick.Addr = dialog->AddrText();
      pick.MudType = dialog->MudTypeText();
      pick.UseAddr = dialog->UseAddress();
    }
    return result;
  };
}

}  // namespace tessel
