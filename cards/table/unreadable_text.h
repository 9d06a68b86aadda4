#pragma once
// A stored text that cannot be read is kept, never erased: it moves under
// "<key>_Unreadable" (then "_2", "_3" ... when that holds another text) before
// the game starts afresh under the key itself, and the log says where it went.

#include <string>
#include <string_view>

namespace cards {

// The key it was kept under; empty when the text was already kept or no key was free.
std::string KeepUnreadable(std::string_view key, const std::string& text);

}  // namespace cards
