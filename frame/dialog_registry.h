#pragma once

// The frame opens the settings editors and tool dialogs by name through this
// registry; the program's entry registers them, so the frame never includes
// the dialogs' headers. A name nobody registered is reported as not
// available yet.

#include <functional>
#include <map>
#include <string>

namespace tessel {

class TParentForm;
class TMUDForm;

class DialogRegistry {
 public:
  // Opens the dialog for a session (none when no session is open); an index
  // where the dialog starts at an item (-1: its own choice).
  using Opener = std::function<void(TParentForm& frame, TMUDForm* session, int index)>;

  void Register(const std::string& name, Opener opener) { openers_[name] = std::move(opener); }
  bool Has(const std::string& name) const { return openers_.count(name) != 0; }
  // False when no dialog of that name is registered.
  bool Open(const std::string& name, TParentForm& frame, TMUDForm* session, int index = -1) const {
    auto it = openers_.find(name);
    if (it == openers_.end()) return false;
    it->second(frame, session, index);
    return true;
  }

 private:
  std::map<std::string, Opener> openers_;
};

}  // namespace tessel
