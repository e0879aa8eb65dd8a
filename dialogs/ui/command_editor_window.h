#pragma once

// "Tessel Editor": the free-floating command editor over an editable
// terminal, with its toolbar, menus and status line; its options dialog
// ("Edit Buffer Options") and its capture dialog ("Capture"). One per
// program.

#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "dialogs/model/command_editor.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace tessel {

class AnsiColorModel;
class IniFile;
class IniServices;
class TParentForm;
class TTerm;

// What the editor needs of the program: the INI file, the current session
// to send to and capture from, and a place for messages.
class EditorHost {
 public:
  virtual ~EditorHost() = default;
  virtual IniServices& Ini() = 0;
  // Where the window's placement is kept; none: it is not kept.
  virtual IniFile* Placements() = 0;
  // The current session as the editor sends to it; none without one.
  virtual std::unique_ptr<EditorTarget> Target() = 0;
  // The current session's output, for capturing.
  virtual TermModel* CaptureSource() = 0;
  virtual void Note(const std::string& text) = 0;
};

class EditOptionsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit EditOptionsDialog(QWidget* parent = nullptr);
  // Shows the options and the terminal's wrap column.
  void Load(const EditorOptions& options, int wrapColumn);
  WrapOptions Wrap;
  QComboBox* PrefixBox() const { return prefix_; }
  QLineEdit* BlankField() const { return blank_; }
  QCheckBox* AutoClearBox() const { return autoClear_; }
  void Sync();

 private:
  QComboBox* prefix_;
  QLineEdit* blank_;
  QCheckBox *wrap_, *autoWrap_, *autoClear_;
  QLabel* wrapColLabel_;
  QLineEdit* wrapCol_;
};

class CommandEditorWindow : public QMainWindow {
  Q_OBJECT

 public:
  CommandEditorWindow(std::unique_ptr<EditorHost> host, int lineLimit, QWidget* parent = nullptr);
  ~CommandEditorWindow() override;

  // Creates the program's editor when missing and brings it to the front.
  static CommandEditorWindow* Open(TParentForm& frame);
  static CommandEditorWindow* Instance();

  TTerm& Term() const { return *term_; }
  TermModel& Text() const;
  EditorOptions& Options() { return options_; }
  std::string PrefixText() const;
  void SetPrefixText(const std::string& text);

  // Sends all text, the selection or the cursor's line to the current session.
  void Send(SendMode mode);
  // Copies the last lines of the current session's output into the text.
  void Capture(int count);
  // "Color...": the colour picker over the editor's palette, starting at the
  // attribute at the selection's start (or the typing attribute); the chosen
  // attribute goes onto the selection, or becomes the typing attribute.
  void ColorClick();
  // Shows the colour picker; the chosen attribute, none for Cancel. Modal by
  // default; tests answer it themselves.
  std::function<std::optional<int>(const AnsiColorModel& model)> PickColor;
  // The status line's texts.
  QString PositionText() const;
  QString InsText() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void BuildToolbar();
  void SyncChecks();
  void Toggle(bool& option, const char* key, bool on);
  void OpenFile(bool clearFirst);
  void SaveFile(bool ask);
  void CaptureClick();
  void Find();
  void GotoLine();
  void Bold(bool on);
  void PrintPart(int part);
  void OptionsClick();
  void PrefixLeft();

  std::unique_ptr<EditorHost> host_;
  TTerm* term_ = nullptr;
  EditorOptions options_;
  EditOptionsDialog* optionsDialog_ = nullptr;
  QComboBox* prefixList_ = nullptr;
  std::string prefixBefore_;
  QLabel* xyPanel_ = nullptr;
  QLabel* insPanel_ = nullptr;
  bool shown_ = false;
  std::string fileName_;
  QAction *parse_ = nullptr, *prefix_ = nullptr, *syntax_ = nullptr, *doColor_ = nullptr,
          *sendFull_ = nullptr, *capture_ = nullptr, *bold_ = nullptr, *top_ = nullptr,
          *printColor_ = nullptr;
};

}  // namespace tessel
