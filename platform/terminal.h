#pragma once
// What a command-line program needs to know about where its messages go.

namespace veltra {

// Whether standard error is a terminal, where a person reads progress as it changes.
bool StandardErrorIsTerminal();

}  // namespace veltra
