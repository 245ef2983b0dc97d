/*
 * Puts a request into the named shared block with a closing 0 byte and runs the window program
 * beside this one to its end, returning that program's status. The block is removed only by the
 * send that created it, and termination signals are held back from before its creation until after
 * its removal.
 */
#include <iostream>
#include <system_error>

#include "cli/commands.h"
#include "cli/exit_status.h"
#include "platform/child_process.h"
#include "platform/request_block.h"
#include "platform/shared_memory.h"

namespace veltra::cli {
namespace {

// Removes the block on every way out of RunSend, including a signal that asked the
// program to end: TerminationSignalDeferral holds such signals back until then.
class RequestBlockRemoval {
 public:
  RequestBlockRemoval() = default;
  ~RequestBlockRemoval() { RemoveSharedBlock(RequestBlockName); }
  RequestBlockRemoval(const RequestBlockRemoval&) = delete;
  RequestBlockRemoval& operator=(const RequestBlockRemoval&) = delete;
};

}  // namespace

int RunSend(const std::string& bytes, RequestEncoding encoding) {
  std::string error;
  const std::optional<NarrowText> text = ToBlockText(bytes, encoding, error);
  if (!text) {
    std::cerr << "veltra-report: " << error << "\n";
    return ExitInvalidRequest;
  }
  try {
    const TerminationSignalDeferral deferral;
    // ToBlockText refused any inner 0 byte, so this one marks the request's end.
    const std::string blockText = *text + '\0';
    if (CreateSharedBlock(RequestBlockName, blockText) == SharedBlockCreation::AlreadyExists) {
      std::cerr << "veltra-report: another request is being shown: the block "
                << SharedBlockFilePath(RequestBlockName)
                << " exists. Close that window first; if no VeltraReportMaker is running, the block was\n"
                   "left behind by a program that was killed and may be removed.\n";
      return ExitRequestBlockBusy;
    }
    // Declared after the deferral, so it is destroyed first and the block goes before held signals
    // are let through.
    const RequestBlockRemoval removal;
    return RunToEnd(deferral, ProgramBesideThisOne("VeltraReportMaker"), {});
  } catch (const std::system_error& failure) {
    std::cerr << "veltra-report: " << failure.what() << "\n";
    return ExitLibraryFailure;
  }
}

}  // namespace veltra::cli
