#pragma once

// The font of FS-UAE's in-game chat: the chosen font's data file put in place of FS-UAE's own.

namespace FSUAE {

// Copies `chat-fonts/<chat_font>.dat` of FS-UAE's program folder over its `fs-uae.dat`, in one step,
// unless the two already hold the same bytes. Nothing changes when a file is missing or the copy
// fails; nothing is reported.
void ApplyChatFont();

} // namespace FSUAE
