#pragma once

// THelpWindow: the program's help window. One window, not modal, reused for
// every topic: it shows a page of the help book, follows the links between
// pages, goes back, and has a search page that lists the keywords under a
// filter field. FrameHelp is the engine's HelpServices over it: it makes
// the window on first use and brings it to the front for each topic.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "frame/help_topics.h"
#include "session/services.h"

class QLineEdit;
class QListWidget;
class QStackedWidget;
class QTextBrowser;
class QToolButton;

namespace tessel {

class IniFile;

class THelpWindow : public QWidget {
  Q_OBJECT
 public:
  // The INI file the window's place is read from and written to (section
  // "Help"), asked for each time since the frame may open another; none:
  // the place is not kept.
  using IniSource = std::function<IniFile*()>;
  THelpWindow(const HelpBook& book, IniSource ini, QWidget* parent = nullptr);
  ~THelpWindow() override;

  // Shows a topic's page (a page that says so for an unknown topic).
  void ShowTopic(const std::string& topic);
  // The search page, its filter field holding the partial key.
  void ShowSearch(const std::string& partialKey);
  // The page shown before the current one.
  void Back();
  // Opens the topic of the search list's current entry.
  void OpenSelected();

  const HelpPage& Page() const { return page_; }
  bool SearchShown() const;
  QTextBrowser& Browser() const { return *browser_; }
  QLineEdit& Filter() const { return *filter_; }
  QListWidget& Keywords() const { return *list_; }
  QSize sizeHint() const override { return {520, 440}; }

 private:
  void FillKeywords();

  const HelpBook& book_;
  IniSource ini_;
  HelpPage page_;
  std::vector<std::string> history_;
  std::vector<HelpKeyword> shown_;
  QStackedWidget* pages_ = nullptr;
  QTextBrowser* browser_ = nullptr;
  QLineEdit* filter_ = nullptr;
  QListWidget* list_ = nullptr;
  QToolButton* backBtn_ = nullptr;
};

class FrameHelp : public HelpServices {
 public:
  // The window's parent and INI file; chars gives the command and parameter
  // characters of the current session for the syntax lines.
  FrameHelp(QWidget* parent, THelpWindow::IniSource ini,
            std::function<std::pair<char, char>()> chars = {});
  ~FrameHelp() override;

  void ShowContents() override;
  void ShowTopic(const std::string& topic) override;
  void ShowSearch(const std::string& partialKey) override;

  // The window, once a topic was shown (null before, or after it was
  // closed and deleted with its parent).
  THelpWindow* Window() const { return window_.data(); }
  // Closes the window (it keeps its place for next time).
  void CloseWindow() { delete window_.data(); }
  HelpBook& Book() { return book_; }

 private:
  THelpWindow& Open();

  QWidget* parent_;
  THelpWindow::IniSource ini_;
  std::function<std::pair<char, char>()> chars_;
  HelpBook book_;
  QPointer<THelpWindow> window_;
};

}  // namespace tessel
