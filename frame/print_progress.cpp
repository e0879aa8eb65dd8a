/*
 * Builds a small box, kept above other windows, that reports the page number and offers a way to
 * stop. SetPage also pumps the event queue, so a click on the button is handled there, sets
 * aborted_ and can be read through Aborted() straight afterwards.
 */
#include "frame/print_progress.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessel {

TAbortDlg::TAbortDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Printing"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  auto* root = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Printing page"), this));
  pageNum_ = new QLabel(QStringLiteral("1"), this);
  row->addWidget(pageNum_);
  row->addStretch(1);
  root->addLayout(row);
  auto* cancel = new QPushButton(QStringLiteral("Abort Printing"), this);
  connect(cancel, &QPushButton::clicked, this, [this] {
    // Nothing here clears the flag again, so one box serves one job.
    aborted_ = true;
    close();
  });
  root->addWidget(cancel, 0, Qt::AlignHCenter);
}

void TAbortDlg::SetPage(int page) {
  pageNum_->setText(QString::number(page));
  // The box answers its button between pages.
  QApplication::processEvents();
}

QString TAbortDlg::PageText() const {
  return pageNum_->text();
}

}  // namespace tessel
