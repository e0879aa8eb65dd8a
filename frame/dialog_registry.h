#pragma once

// The frame opens the settings editors and tool dialogs by name through this
// registry; the program's entry registers them, so the frame never includes
// the dialogs' headers. A name nobody registered is reported as not
// available yet.

#include <functional>
#include <map>
#include <string>

class QWidget;

namespace tessel {

class TParentForm;
class TMUDForm;
class TermModel;

// What the caller asks of the dialog: the item it starts at (-1: its own
// choice; 0: a new item), a text for the new item (an alias's value, a
// trigger's pattern), and the page it opens on.
struct DialogRequest {
  int index = -1;
  std::string text;
  std::string page;
};

class DialogRegistry {
 public:
  // Opens the dialog for a session (none when no session is open).
  using Opener =
      std::function<void(TParentForm& frame, TMUDForm* session, const DialogRequest& request)>;

  void Register(const std::string& name, Opener opener) { openers_[name] = std::move(opener); }
  bool Has(const std::string& name) const { return openers_.count(name) != 0; }
  // False when no dialog of that name is registered.
  bool Open(const std::string& name, TParentForm& frame, TMUDForm* session,
            const DialogRequest& request = {}) const {
    auto it = openers_.find(name);
    if (it == openers_.end()) return false;
    it->second(frame, session, request);
    return true;
  }

  // What the frame tells a dialog that is open (by the dialog's name: the
  // tick count of a session moved, for "TickTimer"). A later listener of
  // the same name replaces the earlier one.
  void Listen(const std::string& name, std::function<void()> listener) {
    listeners_[name] = std::move(listener);
  }
  void Notify(const std::string& name) const {
    auto it = listeners_.find(name);
    if (it != listeners_.end()) it->second();
  }

  // The command editor: shown (created when missing); its text area, or
  // none while no editor is registered.
  using TextAreaOpener = std::function<TermModel*(TParentForm& frame)>;
  void RegisterCommandEditor(TextAreaOpener opener) { commandEditor_ = std::move(opener); }
  TermModel* ShowCommandEditor(TParentForm& frame) const {
    return commandEditor_ ? commandEditor_(frame) : nullptr;
  }

  // "Edit command": a command text edited as one command per line; true
  // with the new text on OK, false on Cancel or while none is registered.
  using CommandListEditor = std::function<bool(QWidget* parent, std::string& text, char separator)>;
  void RegisterCommandListEditor(CommandListEditor editor) { commandList_ = std::move(editor); }
  bool HasCommandListEditor() const { return static_cast<bool>(commandList_); }
  bool EditCommandList(QWidget* parent, std::string& text, char separator) const {
    return commandList_ && commandList_(parent, text, separator);
  }

 private:
  std::map<std::string, Opener> openers_;
  std::map<std::string, std::function<void()>> listeners_;
  TextAreaOpener commandEditor_;
  CommandListEditor commandList_;
};

}  // namespace tessel
