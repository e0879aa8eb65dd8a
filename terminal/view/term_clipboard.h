#pragma once

#include <string>

namespace tessel {

// The clipboard format of text with its colours as SGR sequences, so that
// colours survive a copy into the input line or the command editor.
inline constexpr char kAnsiMimeType[] = "CF_ANSI";

// Places both forms on the clipboard at once. Both are code-page bytes;
// the plain text's CR LF line ends become LF, as other programs here expect.
void PutAnsiAndText(const std::string& ansi, const std::string& plain);

struct ClipboardText {
  std::string bytes;  // code-page bytes, lines ended by CR
  bool isAnsi = false;
};
// What the clipboard holds: the SGR form when there is one, else its plain
// text with every line end (CR LF, LF or CR) made a CR.
ClipboardText TakeClipboard();

}  // namespace tessel
