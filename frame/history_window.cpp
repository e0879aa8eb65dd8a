/*
 * Lists past commands and sends or edits the one in its edit line. The list is filled from Entries
 * at each activation, and picking an entry copies it into outStr_. OnSend and OnEdit are given the
 * text of outStr_, not of the list, so changes made there by hand count. Enter and the right
 * button are caught in an event filter, because the child widgets receive them first.
 */
#include "frame/history_window.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "frame/input_line.h"
#include "platform/cp1252.h"

namespace tessel {

std::vector<std::string> NumberedHistory(const std::vector<std::string>& oldestFirst) {
  std::vector<std::string> lines;
  const std::size_t count = oldestFirst.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Numbers count down to 1 at the newest. With twelve entries the oldest starts with "12" and
    // two blanks, the tenth with "3" and one.
    std::string line = std::to_string(count - i) + " ";
    if (i < 9) line += ' ';
    line += oldestFirst[i];
    lines.push_back(std::move(line));
  }
  return lines;
}

THistory::THistory(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Command History"));
  resize(435, 300);
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);
  auto* bar = new QWidget(this);
  auto* top = new QHBoxLayout(bar);
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(0);
  sendBtn_ = new QToolButton(bar);
  sendBtn_->setText(QStringLiteral("Send"));
  sendBtn_->setToolTip(QStringLiteral("Send Command"));
  editBtn_ = new QToolButton(bar);
  editBtn_->setText(QStringLiteral("Edit"));
  editBtn_->setToolTip(QStringLiteral("Edit Command"));
  outStr_ = new TMyEdit(bar);
  outStr_->setAccessibleName(QStringLiteral("Command"));
  top->addWidget(sendBtn_);
  top->addWidget(editBtn_);
  top->addWidget(outStr_, 1);
  root->addWidget(bar);
  list_ = new QListWidget(this);
  list_->setAccessibleName(QStringLiteral("History"));
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QPalette pal = list_->palette();
  pal.setColor(QPalette::Base, pal.color(QPalette::Button));
  list_->setPalette(pal);
  root->addWidget(list_, 1);

  connect(list_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { outStr_->setText(item->text()); });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    outStr_->setText(item->text());
    SendAndClose();
  });
  // Unlike SendAndClose, this leaves the window open for another command.
  connect(sendBtn_, &QToolButton::clicked, this, [this] {
    if (OnSend) OnSend(outStr_->TextBytes());
  });
  connect(editBtn_, &QToolButton::clicked, this, [this] {
    if (!OnEdit) return;
    // OnEdit changes this copy in place, and the result then replaces the edit line.
    std::string text = outStr_->TextBytes();
    OnEdit(text);
    outStr_->SetTextBytes(text);
  });
  // TMyEdit swallows Enter without acting on it, so the filter must see the key first. Mouse
  // presses go to the list's viewport, not to the list, hence the third filter.
  outStr_->installEventFilter(this);
  list_->installEventFilter(this);
  list_->viewport()->installEventFilter(this);
}

void THistory::SetEntries(const std::vector<std::string>& oldestFirst) {
  list_->clear();
  for (auto it = oldestFirst.rbegin(); it != oldestFirst.rend(); ++it)
    list_->addItem(Cp1252ToQString(*it));
}

void THistory::SendAndClose() {
  if (OnSend) OnSend(outStr_->TextBytes());
  close();
}

bool THistory::event(QEvent* event) {
  // Picks up commands added while another window was active. The list is rebuilt, but the edit
  // line keeps its text.
  if (event->type() == QEvent::WindowActivate && Entries) SetEntries(Entries());
  return QDialog::event(event);
}

bool THistory::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == outStr_ || watched == list_)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Enter in the list sends the current entry in place of what the edit line held; with no
      // current entry the edit line is sent as it stands.
      if (watched == list_ && list_->currentItem()) outStr_->setText(list_->currentItem()->text());
      SendAndClose();
      return true;
    }
  }
  if (event->type() == QEvent::MouseButtonPress && watched == list_->viewport() &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    close();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace tessel
