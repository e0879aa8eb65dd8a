#pragma once

// TAbortDlg: the "Printing" box shown while a print job runs, with the page
// being printed and a button that stops the job.

#include <QDialog>

#include "terminal/view/term_print.h"

class QLabel;

namespace tessel {

class TAbortDlg : public QDialog, public PrintProgress {
  Q_OBJECT
 public:
  explicit TAbortDlg(QWidget* parent = nullptr);
  void SetPage(int page) override;
  bool Aborted() const override { return aborted_; }
  QString PageText() const;

 private:
  QLabel* pageNum_ = nullptr;
  bool aborted_ = false;
};

}  // namespace tessel
