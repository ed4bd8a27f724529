#pragma once
// What a log line may hold. Log messages carry outside values (player ids, file
// names, server answers), so every sink writes them through SafeLogText: a line can
// never be split, overwritten or recoloured by what it reports, and a password in an
// address never reaches it.
//
// Escaped: C0 controls and DEL ("\n", "\r", "\t", others as "\x1b"), C1 controls, the
// line and paragraph separators and the bidirectional controls (as "\u2028"), and
// every byte that is not part of well-formed UTF-8 ("\xff"). A backslash stays as it
// is, so paths and JSON read naturally: an escape seen in a line may be literal text,
// but the line itself is always one line.

#include <string>
#include <string_view>

namespace Engine {

// The text with the characters above escaped.
std::string EscapeLogText(std::string_view text);
// Escaped, and every address in it without its user information (RemoveUrlUserInfo).
std::string SafeLogText(std::string_view text);

}  // namespace Engine
