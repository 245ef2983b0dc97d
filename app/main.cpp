// VeltraReportMaker: builds the report that a calling program hands over in shared
// memory and shows it in a window.
#include "app/veltra_report_maker_app.h"

int main(int argc, char** argv) {
  CVeltraReportMakerApp application;
  return application.Run(argc, argv);
}
