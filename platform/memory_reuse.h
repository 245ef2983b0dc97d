#pragma once
// How freed memory is handed back to the system.

namespace veltra {

// Keeps freed memory in the process for the next allocation instead of returning it to
// the system. A report allocates large short-lived buffers picture after picture (chart
// canvases, pixels, compressed rows); given back at once, each new one was faulted in
// page by page again, which cost a fifth of a report's processor time. The peak
// memory stays what it was. Call at the start of main, before any other thread runs.
void KeepFreedMemoryForReuse();

}  // namespace veltra
