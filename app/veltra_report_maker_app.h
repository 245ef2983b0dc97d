#pragma once
// The window program: start-up, the main window, and the run without a display.

class CVeltraReportMakerApp {
 public:
  // Runs the whole program; the result is the process's exit status.
  int Run(int& argc, char** argv);

 private:
  int RunWithoutWindow();
};
