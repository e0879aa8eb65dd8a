#pragma once

// "tintin++ Conversion": the progress and warnings of a TinTin++ script's
// import into a session, with the name of the error file the offending lines
// went to.

#include <QDialog>
#include <filesystem>
#include <functional>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tessel {

class PrefData;
class TParentForm;
class TMUDForm;

class TttDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TttDialog(QWidget* parent = nullptr);

  // Converts the script into the session and shows how it went; false (and
  // nothing shown) when the file does not exist.
  bool ImportTinTinFile(PrefData& prefs, const std::function<void(const std::string&)>& execute,
                        const std::filesystem::path& script);

  // The menu entry: asks for a script with the frame's file chooser, then
  // converts it in the session, the dialog open until OK.
  static void Open(TParentForm& frame, TMUDForm& session);

  QLabel* FilenameLabel() const { return filename_; }
  QLabel* LineLabel() const { return line_; }
  QLabel* ErrorFileLabel() const { return errorFile_; }
  QPlainTextEdit* ErrorMemo() const { return errorMemo_; }
  QPushButton* OKBtn() const { return okBtn_; }

 private:
  QLabel* filename_ = nullptr;
  QLabel* line_ = nullptr;
  QLabel* errorFile_ = nullptr;
  QPlainTextEdit* errorMemo_ = nullptr;
  QPushButton* okBtn_ = nullptr;
};

}  // namespace tessel
