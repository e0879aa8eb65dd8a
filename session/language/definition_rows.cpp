/*
 * Includes the table's rows into a constant array and exposes it as a span.
 */
#include "session/language/definition_rows.h"

namespace tessel {

namespace {

constexpr DefinitionRow kRows[] = {
#include "definition_rows.inc"
};

}  // namespace

std::span<const DefinitionRow> BuiltInDefinitionRows() {
  return kRows;
}

}  // namespace tessel
