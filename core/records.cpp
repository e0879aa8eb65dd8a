/*
 * Copies triggers and buttons so that the copy carries over no run-time state that belongs to the
 * source.
 */
#include "core/records.h"

namespace tessel {

std::unique_ptr<TriggerRec> TriggerRec::CreateCopy(const TriggerRec* source) {
  if (!source) return std::make_unique<TriggerRec>();
  auto copy = std::make_unique<TriggerRec>(*source);
  copy->Cache.ClearSkipTable();
  return copy;
}

void ButtonRec::Assign(const ButtonRec* source) {
  ButtonControl* control = Control;
  if (source)
    *this = *source;
  else
    *this = ButtonRec{};
  // The assignment overwrote Control too, so the button's own widget pointer is put back.
  Control = control;
}

std::unique_ptr<ButtonRec> ButtonRec::CreateCopy(const ButtonRec* source) {
  auto copy = std::make_unique<ButtonRec>();
  if (source) copy->Assign(source);
  copy->Control = nullptr;
  copy->Down = false;
  return copy;
}

}  // namespace tessel
