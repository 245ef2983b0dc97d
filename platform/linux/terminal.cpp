/*
 * Asks the system whether standard error's descriptor is a terminal.
 */
#include "platform/terminal.h"

#include <unistd.h>

namespace veltra {

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace veltra
