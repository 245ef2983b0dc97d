#pragma once
// How the process takes memory from the system and hands it back.

namespace veltra {

// Keeps freed memory in the process for the next allocation instead of returning it to
// the system, and has the first part of the heap faulted in with one system call. A
// report allocates large short-lived buffers picture after picture (chart canvases,
// pixels, compressed rows); given back at once, each new one was faulted in page by
// page again, which cost a fifth of a report's processor time. Call at the start of
// main, before any other thread runs.
void KeepFreedMemoryForReuse();

}  // namespace veltra
