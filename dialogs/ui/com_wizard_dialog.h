#pragma once

// The "Command Wizard" / "Function Wizard" window over ComWizardModel, and
// the frame's run of it over the input line.

#include <QDialog>
#include <functional>
#include <string>

#include "dialogs/model/com_wizard.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace tessel {

class TParentForm;

class ComWizardDialog : public QDialog {
  Q_OBJECT

 public:
  ComWizardDialog(const ComDefList& defs, std::string inputText, int mode, char comChar,
                  char paramChar, QWidget* parent = nullptr);

  ComWizardModel& Model() { return model_; }
  QListWidget* List() const { return list_; }
  QLineEdit* ParamEdit(int i) const { return edits_[i]; }
  QLineEdit* CallLine() const { return comLine_; }
  // What OK gives (the kept prefix and the call line).
  std::string Result() const { return result_; }
  std::function<void(const std::string& topic)> ShowHelp;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Refresh();
  void RefreshParamPanel();

  ComWizardModel model_;
  bool refreshing_ = false;
  std::string result_;
  QLabel* heading_ = nullptr;
  QListWidget* list_ = nullptr;
  QLabel* nameLabel_ = nullptr;
  QLabel* comName_ = nullptr;
  QLabel* desc_ = nullptr;
  QWidget* panels_[3] = {};
  QLabel* types_[3] = {};
  QLineEdit* edits_[3] = {};
  QWidget* pPanel_ = nullptr;
  QLabel* pName_ = nullptr;
  QLabel* pRequired_ = nullptr;
  QLabel* pDesc_ = nullptr;
  QLabel* preExpand_ = nullptr;
  QLineEdit* comLine_ = nullptr;
  QPushButton* moreHelp_ = nullptr;
  QPushButton* example_ = nullptr;
};

// Help > Command Wizard (mode 1), Function Wizard (2), or the key that asks
// the wizard to decide from the input line (0): on OK the input line takes
// the result, the caret at its end.
void RunComWizard(TParentForm& frame, int mode);

}  // namespace tessel
