#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/ui/dialog_groups.h"

namespace tessel {
namespace {

// What a player would see cut off in one window at the size it opens with.
std::vector<std::string> CutOff(QWidget& window) {
  std::vector<std::string> faults;
  const auto name = [](const QWidget* w, const QString& text) {
    return std::string(w->metaObject()->className()) + " \"" + text.toStdString() + "\"";
  };
  // A tool bar that does not fit hides its last buttons behind the overflow arrow.
  for (QToolBar* bar : window.findChildren<QToolBar*>()) {
    if (!bar->isVisible()) continue;
    for (QToolButton* b : bar->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (b->objectName() == QLatin1String("qt_toolbar_ext_button") && b->isVisible())
        faults.push_back("tool bar \"" + bar->windowTitle().toStdString() +
                         "\" is wider than its window");
    }
  }
  // Tabs that do not fit are scrolled out of sight behind two arrows.
  for (QTabBar* tabs : window.findChildren<QTabBar*>()) {
    if (tabs->isVisible() && tabs->width() < tabs->sizeHint().width())
      faults.push_back("the tabs after \"" + tabs->tabText(0).toStdString() +
                       "\" do not fit their window");
  }
  // A label or button narrower than its text cuts the text.
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    if (auto* label = qobject_cast<QLabel*>(w)) {
      if (label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull()) continue;
      if (label->width() < label->minimumSizeHint().width())
        faults.push_back(name(label, label->text()) + " is cut");
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      if (button->text().isEmpty() || qobject_cast<QToolButton*>(button)) continue;
      // The room the text needs, without the padding a style likes to add.
      QString plain = button->text();
      plain.remove(QLatin1Char('&'));
      int needed = button->fontMetrics().horizontalAdvance(plain);
      QStyle* style = button->style();
      if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) {
        const bool check = qobject_cast<QCheckBox*>(button) != nullptr;
        needed += style->pixelMetric(
                      check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth,
                      nullptr, button) +
                  style->pixelMetric(
                      check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing,
                      nullptr, button);
      } else {
        needed += 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        if (!button->icon().isNull()) needed += button->iconSize().width();
      }
      if (button->width() < needed) faults.push_back(name(button, button->text()) + " is cut");
    }
  }
  return faults;
}

// Every window and dialog, drawn at the size it opens with and on every page
// of its tabs, shows its tool bars, labels and buttons whole.
TEST(DialogLayout, NothingIsCutAtTheSizeAWindowOpensWith) {
  std::vector<DialogSample> samples = FrameDialogSamples();
  for (DialogSample& s : DialogsDialogSamples()) samples.push_back(std::move(s));
  for (const DialogSample& s : samples) {
    std::unique_ptr<QWidget> w = s.make();
    ASSERT_TRUE(w) << s.name;
    if (!w->testAttribute(Qt::WA_Resized)) w->adjustSize();
    w->show();
    QApplication::processEvents();
    std::vector<std::string> faults = CutOff(*w);
    for (QTabWidget* tabs : w->findChildren<QTabWidget*>()) {
      for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QApplication::processEvents();
        for (std::string& f : CutOff(*w)) faults.push_back(std::move(f));
      }
    }
    for (const std::string& f : faults) ADD_FAILURE() << s.name << ": " << f;
  }
}

}  // namespace
}  // namespace tessel
