// VeltraReportMaker: builds the report that a calling program hands over in shared
// memory and shows it in a window.
#include "app/veltra_report_maker_app.h"
#include "platform/memory_reuse.h"

int main(int argc, char** argv) {
  veltra::KeepFreedMemoryForReuse();
  CVeltraReportMakerApp application;
  return application.Run(argc, argv);
}
