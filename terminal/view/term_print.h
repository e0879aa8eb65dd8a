#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

#include "terminal/term_types.h"

class QPrinter;

namespace tessel {

class TTerm;

// What a print job shows the user while it runs (the abort dialog): the page
// being printed, and whether the user asked to stop.
class PrintProgress {
 public:
  virtual ~PrintProgress() = default;
  virtual void SetPage(int page) = 0;
  virtual bool Aborted() const = 0;
};

enum class PrintStatus {
  kPrinted,
  kAborted,  // stopped by the user; the job was not finished
  kFailed,   // the printer could not be opened: nothing was printed
};

struct PrintReport {
  PrintStatus status = PrintStatus::kPrinted;
  int pages = 0;
  std::vector<int> lines;  // the buffer lines printed, in order
};

// Prints the main buffer from `from` to `to` (their columns bound the first
// and the last line; -1 = the end of the last line), or, with a negative
// line in `from`, what the window shows: the fixed rows above a scroll
// region, the scrolling area and the fixed rows below. Every page has a
// header with the date, the terminal's print title and subtitle, the page
// number and the logo.
PrintReport PrintRange(const TTerm& term, TermPos from, TermPos to, QPrinter& printer,
                       PrintProgress* progress = nullptr,
                       const QDateTime& when = QDateTime::currentDateTime());

// The header's date and time, as "5-Mar-24 2:07 pm".
QString PrintDateText(const QDateTime& when);

}  // namespace tessel
