// The window program as a user meets it, on an X display of its own (xvfb-run).
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/request_block.h"
#include "platform/shared_memory.h"
#include "support/pdf_readback.h"
#include "support/temp_folder.h"
#include "support/user_folders.h"
#include "support/x_screen.h"

// Runs the report window program on an X display and checks what a user would see and get from it.
// Each program is started through a shell with its output written to files. The test waits for the
// window by its title, grabs screenshots, and finds the page by scanning from the viewer's plain
// background. It then compares that page, sampling pixels on a grid, against the same PDF page
// that pdftoppm renders at 96 dpi. Every wait polls every 100 ms and keeps its last screenshot on
// disk. The tests also check that the shared request block exists only while a window is open, and
// that the toolbar's keys and wheel work.
extern char** environ;

namespace veltra {
namespace {

using test::Rgb;
using test::ScreenRect;
using test::Screenshot;

constexpr const char* WindowTitle = "VeltraReportMaker";
// The viewer area is the window inset by this many pixels on each side. FindPage probes half of
// it, 5 px, inside the viewer's left edge.
constexpr int ViewerMargin = 10;
constexpr double ScreenDotsPerInch = 96.0;  // xvfb-run is given -dpi 96
constexpr double PointsPerInch = 72.0;
// At 96 dpi a full-size page is 595.276 * 96 / 72 ≈ 793.7 px wide, so a width of 792 to 795
// passes.
constexpr double A4WidthPoints = 595.276;
constexpr int PageWidthTolerance = 2;
// Two PDF renderers never agree on every anti-aliased edge; the page must agree in
// nearly every sampled pixel.
constexpr int ChannelTolerance = 48;
// The share of sampled pixels that must fall within ChannelTolerance on every channel.
constexpr double MatchingShareNeeded = 0.97;
// Every fourth column of every fourth row is compared, about one pixel in sixteen.
constexpr int SampleStep = 4;
constexpr int PollMicroseconds = 100000;
// 300 polls of 100 ms give each wait about 30 s.
constexpr int PollsBeforeGivingUp = 300;
// Follows the shell's convention of 128 plus the signal number, so SIGTERM (15) is recorded as
// 143.
constexpr int SignalExitBase = 128;
constexpr Rgb Black = {0, 0, 0};

bool Same(const Rgb& a, const Rgb& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

// Each channel is checked on its own. For example, (255,255,255) against (210,250,255) is close,
// but against (200,255,255) it is not, since 55 exceeds 48.
bool Close(const Rgb& a, const Rgb& b) {
  return std::abs(a.red - b.red) <= ChannelTolerance && std::abs(a.green - b.green) <= ChannelTolerance &&
         std::abs(a.blue - b.blue) <= ChannelTolerance;
}

// The block counts as present while the file that backs it exists.
bool BlockExists() { return std::filesystem::exists(SharedBlockFilePath(RequestBlockName)); }

// A program started through the shell, its output kept in files.
class Started {
 public:
  // Using exec makes the shell become the program, so pid_ is the program's own pid, and kill and
  // waitpid reach it directly. A failed spawn is only an expectation failure and leaves pid_ at 0.
  Started(const std::string& command, const test::TemporaryFolder& folder) : out_(folder / "out"), err_(folder / "err") {
    const std::string line = "exec " + command + " >'" + out_ + "' 2>'" + err_ + "'";
    const char* argv[] = {"/bin/sh", "-c", line.c_str(), nullptr};
    EXPECT_EQ(::posix_spawn(&pid_, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
  }
  // A program that is still running is terminated and reaped, so no window or block carries over
  // to the next test.
  ~Started() {
    if (running()) {
      ::kill(pid_, SIGTERM);
      Wait();
    }
  }
  // Polls without blocking. Once the child is reaped, its status is cached in ended_, because the
  // pid cannot be waited on a second time.
  bool running() {
    if (ended_) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == 0) return true;
    Record(status);
    return false;
  }
  // Blocks until the child ends. Later calls return the cached status.
  int Wait() {
    if (!ended_) {
      int status = 0;
      ::waitpid(pid_, &status, 0);
      Record(status);
    }
    return exitStatus_;
  }
  pid_t pid() const { return pid_; }
  std::string out() const { return test::ReadFile(out_); }
  std::string err() const { return test::ReadFile(err_); }

 private:
  void Record(int status) {
    ended_ = true;
    // A normal exit gives the program's exit code. Death by a signal gives 128 plus the signal
    // number.
    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : SignalExitBase + WTERMSIG(status);
  }
  std::string out_;
  std::string err_;
  pid_t pid_ = 0;
  bool ended_ = false;
  // Stays -1 until the child has been reaped.
  int exitStatus_ = -1;
};

// A page of the report as poppler draws it at the screen's resolution.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;
  // Pixels are stored row by row, and the index is computed in size_t.
  const Rgb& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

Picture PageAtScreenResolution(const std::string& pdf, const test::TemporaryFolder& folder, int page = 1) {
  const std::string number = std::to_string(page);
  // The old page.ppm is removed so that a failed render leaves no stale image to read.
  std::filesystem::remove(folder / "page.ppm");
  test::RunCommand("pdftoppm -r 96 -f " + number + " -l " + number + " -singlefile '" + pdf + "' '" +
                   (folder / "page") + "'");
  std::ifstream in(folder / "page.ppm", std::ios::binary);
  std::string magic;
  int maximum = 0;
  Picture picture;
  in >> magic >> picture.width >> picture.height >> maximum;
  in.get();
  for (int i = 0; i < picture.width * picture.height; ++i) {
    const int red = in.get(), green = in.get(), blue = in.get();
    picture.pixels.push_back({red, green, blue});
  }
  return picture;
}

// Where the viewer shows the page: its left and top edge and its width on the screen,
// found against the viewer's own background beside the page, below the toolbar.
// Negative when no page is shown.
struct PageSpot {
  int left = -1;
  int top = -1;
  int width = 0;
  int viewerTop = -1;     // the first row of the viewer's background
  int viewerBottom = -1;  // the row below its last one
};

// Probes the middle row of the viewer, 5 px in from its left edge. The first pixel in that row
// that differs from the background is the page's left edge. The middle column of the page, walked
// down from the viewer's top, gives the page's top edge.
PageSpot FindPage(const Screenshot& shot, const ScreenRect& viewer) {
  const int probeY = viewer.top + viewer.height / 2;
  const int probeX = viewer.left + ViewerMargin / 2;
  const int right = viewer.left + viewer.width;
  const Rgb background = shot.at(probeX, probeY);
  PageSpot spot;
  int x = probeX;
  while (x < right && Same(shot.at(x, probeY), background)) ++x;
  // No pixel differs across the whole row, so the spot is returned with its negative defaults.
  if (x >= right) return spot;
  const int left = x;
  // The page's right edge, from the right: past the frame and the scroll bar, then the
  // background.
  x = right - 1;
  while (x > left && !Same(shot.at(x, probeY), background)) --x;
  while (x > left && Same(shot.at(x, probeY), background)) --x;
  // One past the last non-background pixel, which is the page's rightmost column.
  const int pageRight = x + 1;
  int top = probeY;
  while (top > viewer.top && Same(shot.at(probeX, top - 1), background)) --top;
  int bottom = probeY;
  while (bottom < viewer.top + viewer.height && Same(shot.at(probeX, bottom), background)) ++bottom;
  const int middle = (left + pageRight) / 2;
  int y = top;
  while (y < probeY && Same(shot.at(middle, y), background)) ++y;
  spot.left = left;
  spot.top = y;
  spot.width = pageRight - left;
  spot.viewerTop = top;
  spot.viewerBottom = bottom;
  return spot;
}

// Compares only where the shown page and the picture overlap, clipped at the viewer's bottom so
// that rows scrolled out of view are not counted.
double MatchingShare(const Screenshot& shot, const Picture& page, const PageSpot& spot) {
  int matching = 0, sampled = 0;
  const int bottom = std::min(spot.viewerBottom, spot.top + page.height);
  for (int y = spot.top; y < bottom; y += SampleStep) {
    for (int x = spot.left; x < spot.left + std::min(spot.width, page.width); x += SampleStep) {
      ++sampled;
      if (Close(shot.at(x, y), page.at(x - spot.left, y - spot.top))) ++matching;
    }
  }
  // Returns 0 when nothing was sampled, for example with an empty picture, so no wait can settle
  // on it.
  return sampled ? static_cast<double>(matching) / sampled : 0.0;
}

// Gives up early if the program exits. Returns 0 on a timeout or after an exit.
unsigned long WaitForWindow(test::XScreen& screen, Started& program) {
  for (int poll = 0; poll < PollsBeforeGivingUp && program.running(); ++poll) {
    if (const unsigned long window = screen.FindWindow(WindowTitle)) return window;
    ::usleep(PollMicroseconds);
  }
  return 0;
}

std::string ScreenshotPath(const std::string& name) { return std::string(VELTRA_SCREENSHOT_DIR) + "/" + name + ".png"; }

class ReportWindowOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    // A block left over from another run would make send refuse, so the test stops here.
    ASSERT_FALSE(BlockExists()) << "a request block is in the way";
    std::filesystem::create_directories(VELTRA_SCREENSHOT_DIR);
  }
  std::string ReportPath() const { return folders_.reportFolder() + "/" + pdfName_; }
  // For example, a 1024x768 window at 0,0 gives a viewer area of 10,10,1004,748.
  ScreenRect ViewerArea() const {
    const ScreenRect rect = windowRect_;
    return {rect.left + ViewerMargin, rect.top + ViewerMargin, rect.width - 2 * ViewerMargin,
            rect.height - 2 * ViewerMargin};
  }
  // Grabs the screen until `settled` holds for the page found on it (or gives up), and
  // keeps the last screenshot under `shotName`.
  PageSpot WaitForPage(const std::string& shotName,
                       const std::function<bool(const Screenshot&, const PageSpot&)>& settled) {
    PageSpot spot;
    for (int poll = 0; poll < PollsBeforeGivingUp; ++poll) {
      ::usleep(PollMicroseconds);
      const Screenshot shot = screen_.Grab();
      spot = FindPage(shot, ViewerArea());
      // The settled check runs only once a page has been found.
      const bool done = spot.left >= 0 && settled(shot, spot);
      if (done || poll + 1 == PollsBeforeGivingUp) {
        shot.SavePng(ScreenshotPath(shotName));
        // The failure is non-fatal, and the spot from the last grab is still returned.
        if (!done) ADD_FAILURE() << "never settled; see " << ScreenshotPath(shotName);
        break;
      }
    }
    return spot;
  }
  // Waits until the viewer shows `page` (from 1) of the saved report, as poppler draws it.
  PageSpot WaitForPageShown(int page, const std::string& shotName,
                            const std::function<bool(const PageSpot&)>& also = {}) {
    // The page is rendered once, before polling starts. The lambda can capture it by reference
    // because WaitForPage runs before this function returns.
    const Picture picture = PageAtScreenResolution(ReportPath(), scratch_, page);
    EXPECT_GT(picture.width, 0);
    return WaitForPage(shotName, [&](const Screenshot& shot, const PageSpot& spot) {
      // The optional `also` check only adds a condition when it is given.
      return MatchingShare(shot, picture, spot) >= MatchingShareNeeded && (!also || also(spot));
    });
  }
  // Waits until the viewer shows the saved report's first page at full size.
  void ExpectFirstPageShown(const std::string& shotName) {
    const unsigned long window = WaitForWindow(screen_, *program_);
    ASSERT_NE(window, 0u) << program_->err();
    const ScreenRect rect = screen_.Geometry(window);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.width, screen_.width()) << "no panels on this display: the work area is the screen";
    EXPECT_EQ(rect.height, screen_.height());
    // Must be stored before WaitForPageShown runs, because FindPage is given the area that
    // ViewerArea computes from windowRect_.
    windowRect_ = rect;

    const PageSpot spot = WaitForPageShown(1, shotName);
    const double fullSizeWidth = A4WidthPoints * ScreenDotsPerInch / PointsPerInch;
    EXPECT_NEAR(spot.width, fullSizeWidth, PageWidthTolerance) << "the page is shown at 100 %";
    const ScreenRect viewer = ViewerArea();
    EXPECT_GE(spot.left, viewer.left);
    // The background starting below the viewer's inset top means something else, the toolbar,
    // fills the probe column above it.
    EXPECT_GT(spot.viewerTop, viewer.top) << "the toolbar is above the viewer";
    EXPECT_GE(spot.top, spot.viewerTop);
    // These are set only after the checks. If the assert above fails, window_ stays 0, and callers
    // test for that.
    window_ = window;
    spot_ = spot;
  }
  // Starts the window on an example request through `veltra-report send`.
  void ShowExample(const std::string& request, const std::string& pdf, const std::string& shotName) {
    pdfName_ = pdf;
    // The adjacent macros and literals join into one literal, and the request name is appended as
    // a std::string.
    program_ = std::make_unique<Started>(VELTRA_CLI " send " VELTRA_SOURCE_DIR "/examples/" + request, scratch_);
    ExpectFirstPageShown(shotName);
  }
  // Works like WaitForWindow but takes any title, such as a dialog's title.
  unsigned long WaitForTitle(const std::string& title) {
    for (int poll = 0; poll < PollsBeforeGivingUp && program_->running(); ++poll) {
      if (const unsigned long window = screen_.FindWindow(title)) return window;
      ::usleep(PollMicroseconds);
    }
    return 0;
  }
  void CloseAndExpectExit() {
    screen_.Close(window_);
    EXPECT_EQ(program_->Wait(), 0) << program_->err();
  }

  test::ScopedDataFolders folders_;
  test::ScopedUserFolders user_;
  test::TemporaryFolder scratch_;
  test::XScreen screen_;
  // Members are destroyed in reverse order, so the program is stopped before the scratch folder
  // holding its output goes away.
  std::unique_ptr<Started> program_;
  std::string pdfName_;
  unsigned long window_ = 0;
  ScreenRect windowRect_ = {};
  PageSpot spot_;
};

struct ExampleCase {
  const char* request;
  const char* pdf;
};

TEST_F(ReportWindowOnScreen, SendShowsTheReportFillingTheWorkAreaAndRemovesTheBlockWhenClosed) {
  // Each case runs a full open-and-close cycle. Reassigning program_ on the next pass finds the
  // previous program already waited for.
  const ExampleCase cases[] = {{"score_request.json", "score_report.pdf"}, {"term_request.json", "term_report.pdf"}};
  for (const ExampleCase& c : cases) {
    SCOPED_TRACE(c.request);
    ShowExample(c.request, c.pdf, c.pdf);
    ASSERT_NE(window_, 0u);
    EXPECT_TRUE(BlockExists()) << "the block is kept while the window is open";

    // A second send made while the block exists must be refused.
    const test::CommandResult second = test::RunCommand(VELTRA_CLI " send -", "{}");
    EXPECT_EQ(second.exitStatus, 75);
    EXPECT_NE(second.err.find("another request is being shown"), std::string::npos) << second.err;

    screen_.Close(window_);
    EXPECT_EQ(program_->Wait(), 0) << program_->err();
    // Closing the window normally must remove the block.
    EXPECT_FALSE(BlockExists());
  }
}

TEST_F(ReportWindowOnScreen, ABlockWithoutEndMarkIsNotReadAndTheProgramSaysWhy) {
  NarrowText request;
  ASSERT_TRUE(Utf8ToCp949(test::ReadFile(VELTRA_SOURCE_DIR "/examples/score_request.json"), request));
  // The block holds the CP949 request with no terminating 0 byte.
  ASSERT_EQ(CreateSharedBlock(RequestBlockName, request), SharedBlockCreation::Created);
  program_ = std::make_unique<Started>(VELTRA_WINDOW_PROGRAM, scratch_);
  EXPECT_EQ(program_->Wait(), 0);
  EXPECT_NE(program_->err().find("holds no 0 byte to end the request"), std::string::npos) << program_->err();
  EXPECT_FALSE(std::filesystem::exists(folders_.reportFolder() + "/score_report.pdf"));
  // The test removes the block itself, so the next test's SetUp finds none.
  RemoveSharedBlock(RequestBlockName);
}

TEST_F(ReportWindowOnScreen, AnInvalidRequestLeavesAnEmptyWindowOpenUntilClosed) {
  program_ = std::make_unique<Started>(VELTRA_CLI " send -", scratch_);
  const unsigned long window = WaitForWindow(screen_, *program_);
  ASSERT_NE(window, 0u) << program_->err();
  const ScreenRect rect = screen_.Geometry(window);
  // The display starts black; the window's own background shows once it is painted.
  Screenshot shot = screen_.Grab();
  // Polls for up to 30 s while the window's centre pixel is still the display's black.
  for (int poll = 0; poll < PollsBeforeGivingUp && Same(shot.at(rect.left + rect.width / 2, rect.top + rect.height / 2), Black);
       ++poll) {
    ::usleep(PollMicroseconds);
    shot = screen_.Grab();
  }
  shot.SavePng(ScreenshotPath("invalid_request"));
  const Rgb background = shot.at(rect.left + rect.width / 2, rect.top + rect.height / 2);
  EXPECT_FALSE(Same(background, Black)) << "the window was never painted";
  int differing = 0;
  // Every pixel of the window must match the background colour at the centre.
  for (int y = rect.top; y < rect.top + rect.height; ++y) {
    for (int x = rect.left; x < rect.left + rect.width; ++x) differing += !Same(shot.at(x, y), background);
  }
  EXPECT_EQ(differing, 0) << "the window shows nothing";
  EXPECT_TRUE(program_->running()) << "the window stays open";
  EXPECT_TRUE(BlockExists());

  screen_.Close(window);
  EXPECT_EQ(program_->Wait(), 0);
  EXPECT_FALSE(BlockExists());
}

TEST_F(ReportWindowOnScreen, WithoutABlockTheProgramEndsAtOnceSayingNothing) {
  program_ = std::make_unique<Started>(VELTRA_WINDOW_PROGRAM, scratch_);
  EXPECT_EQ(program_->Wait(), 0);
  EXPECT_EQ(program_->out(), "");
}

TEST_F(ReportWindowOnScreen, ASignalToTheSenderClosesTheWindowAndRemovesTheBlock) {
  program_ = std::make_unique<Started>(VELTRA_CLI " send " VELTRA_SOURCE_DIR "/examples/score_request.json", scratch_);
  ASSERT_NE(WaitForWindow(screen_, *program_), 0u) << program_->err();
  ::kill(program_->pid(), SIGTERM);
  EXPECT_EQ(program_->Wait(), SignalExitBase + SIGTERM);
  // The block is removed even when the sender is ended by a signal.
  EXPECT_FALSE(BlockExists());
}

struct NoDisplayCase {
  const char* request;
  int exitStatus;
  bool saved;
};

TEST_F(ReportWindowOnScreen, WithoutADisplayTheJobRunsAndSaysNoWindowCanBeShown) {
  // A complete request and a truncated one. With no display the job still runs: the complete
  // request saves the report and prints its path, and the truncated one fails and prints nothing.
  // Both print the no-display message.
  const NoDisplayCase cases[] = {{"{\"report_type\": 2}", 0, true}, {"{\"report_type\": 2,", 1, false}};
  for (const NoDisplayCase& c : cases) {
    const test::CommandResult result =
        test::RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " VELTRA_CLI " send -", c.request);
    EXPECT_EQ(result.exitStatus, c.exitStatus) << c.request << result.err;
    EXPECT_EQ(result.out, c.saved ? folders_.reportFolder() + "/score_report.pdf\n" : "") << c.request;
    EXPECT_NE(result.err.find("no display to open, so no window is shown"), std::string::npos) << result.err;
    EXPECT_FALSE(BlockExists());
  }
}

// The toolbar, by keyboard and mouse wheel, as a user meets it.

constexpr const char* LearnerName = "이서윤";
constexpr const char* PrintDialogTitle = "Print";  // Qt's own dialog, untranslated here
constexpr const char* SaveDialogTitle = "사본 저장";
constexpr int ZoomTolerance = 3;
// Needed to flip PDF y coordinates, which grow upward from the page's bottom, into screen rows,
// which grow downward.
constexpr double A4HeightPoints = 841.89;
// A marked hit shows through the page: on white paper the orange takes most of the blue.
constexpr int MarkedBlueDrop = 60;
constexpr double MarkedShareNeeded = 0.6;
// 1200 polls give printing about 120 s.
constexpr int PrintPollsBeforeGivingUp = 1200;

TEST_F(ReportWindowOnScreen, CtrlEqualsAndCtrlWheelWidenThePageAndCtrlZeroAndCtrlMinusRestoreIt) {
  ShowExample("score_request.json", "score_report.pdf", "zoom_100");
  const int fullSize = spot_.width;
  const auto widerThanFullSize = [&](const Screenshot&, const PageSpot& spot) {
    // Requires more than 3 px of growth, so an unchanged page cannot settle the wait.
    return spot.width > fullSize + ZoomTolerance;
  };
  const auto fullSizeAgain = [&](const Screenshot&, const PageSpot& spot) { return spot.width == fullSize; };
  screen_.Focus(window_);

  screen_.PressKeys("ctrl+equal");
  const PageSpot zoomedIn = WaitForPage("zoom_110", widerThanFullSize);
  // From about 794 px, one step should reach about 873 px.
  EXPECT_NEAR(zoomedIn.width, fullSize * 1.1, ZoomTolerance) << "one step: 110 %";
  screen_.PressKeys("ctrl+0");
  EXPECT_EQ(WaitForPage("zoom_actual_size", fullSizeAgain).width, fullSize);

  const ScreenRect viewer = ViewerArea();
  // Two ctrl-held wheel notches at the viewer's centre.
  screen_.Wheel(viewer.left + viewer.width / 2, viewer.top + viewer.height / 2, 2, "ctrl");
  const PageSpot wheeled = WaitForPage("zoom_wheel", [&](const Screenshot&, const PageSpot& spot) {
    // A threshold of 1.2 rules out a single 110 % step.
    return spot.width > fullSize * 1.2;
  });
  EXPECT_NEAR(wheeled.width, fullSize * 1.25, ZoomTolerance) << "two notches: 125 %";
  screen_.PressKeys("ctrl+minus");
  // Two steps back from 125 % return to 100 %.
  screen_.PressKeys("ctrl+minus");
  EXPECT_EQ(WaitForPage("zoom_out_again", fullSizeAgain).width, fullSize);
  CloseAndExpectExit();
}

TEST_F(ReportWindowOnScreen, CtrlPPrintsEveryPageToAFileThroughThePrintDialog) {
  ShowExample("term_request.json", "term_report.pdf", "print_report");
  screen_.Focus(window_);
  screen_.PressKeys("ctrl+p");
  const unsigned long dialog = WaitForTitle(PrintDialogTitle);
  ASSERT_NE(dialog, 0u) << program_->err();
  ::usleep(PollMicroseconds * 5);
  screen_.Grab().SavePng(ScreenshotPath("print_dialog"));
  // No printer here: the dialog offers printing to a PDF file in the home folder, named
  // after the report.
  const std::string printed = user_.home() + "/" + LearnerName + "_종합학습분석_2026-12-10.pdf";
  screen_.Focus(dialog);
  screen_.PressKeys("Return");
  // Done when poppler reads every page and the file has stopped growing.
  int pages = -1;
  std::uintmax_t size = 0;
  for (int poll = 0; poll < PrintPollsBeforeGivingUp; ++poll) {
    ::usleep(PollMicroseconds);
    if (!std::filesystem::exists(printed)) continue;
    const std::uintmax_t now = std::filesystem::file_size(printed);
    // Finished once the size is unchanged between two polls and poppler counts 10 pages. PageCount
    // runs only when the size is stable, so pages stays -1 if the file never settles.
    if (now == size && (pages = test::PageCount(printed)) == 10) break;
    size = now;
  }
  EXPECT_EQ(pages, 10) << "see " << printed << "\n" << program_->err();
  // The sheets are the report's: A4 portrait.
  const test::CommandResult info = test::RunCommand("pdfinfo '" + printed + "'");
  // pdfinfo names a recognised paper size in parentheses on its page size line.
  EXPECT_NE(info.out.find("(A4)"), std::string::npos) << info.out;
  CloseAndExpectExit();
}

TEST_F(ReportWindowOnScreen, CtrlSSavesACopyInTheDocumentsFolderUnderTheLearnersName) {
  ShowExample("score_request.json", "score_report.pdf", "save_report");
  screen_.Focus(window_);
  screen_.PressKeys("ctrl+s");
  const unsigned long dialog = WaitForTitle(SaveDialogTitle);
  ASSERT_NE(dialog, 0u) << program_->err();
  ::usleep(PollMicroseconds * 5);
  screen_.Grab().SavePng(ScreenshotPath("save_dialog"));
  screen_.Focus(dialog);
  screen_.PressKeys("Return");
  const std::string copy = user_.documents() + "/" + LearnerName + "_학습평가결과표_2026-12-10.pdf";
  for (int poll = 0; poll < PollsBeforeGivingUp && !std::filesystem::exists(copy); ++poll) ::usleep(PollMicroseconds);
  ASSERT_TRUE(std::filesystem::exists(copy)) << program_->err();
  // The copy must match the saved report byte for byte.
  EXPECT_EQ(test::ReadFile(copy), test::ReadFile(ReportPath()));
  std::size_t leftBeside = 0;
  // Each entry other than the copy counts, so any leftover file fails the test.
  for (const auto& entry : std::filesystem::directory_iterator(user_.documents())) leftBeside += entry.path() != copy;
  EXPECT_EQ(leftBeside, 0u) << "the temporary file is gone";
  CloseAndExpectExit();
}

TEST_F(ReportWindowOnScreen, CtrlFFindsTheLearnersNameMovesToItAndMarksIt) {
  ShowExample("term_request.json", "term_report.pdf", "find_report");
  const Picture firstPage = PageAtScreenResolution(ReportPath(), scratch_, 1);
  screen_.Focus(window_);
  screen_.PressKeys("End");
  // Waits until the first page no longer matches, so that the search must move the view.
  WaitForPage("find_from_last_page", [&](const Screenshot& shot, const PageSpot& spot) {
    return MatchingShare(shot, firstPage, spot) < MatchingShareNeeded;
  });
  screen_.PressKeys("ctrl+f");
  screen_.TypeText(LearnerName);
  screen_.PressKeys("Return");

  // Page index 0 here is the first page, while PageAtScreenResolution counts pages from 1.
  const std::vector<test::PlacedText> texts = test::TextsOnPage(ReportPath(), 0);
  const test::PlacedText* name = test::FindText(texts, LearnerName);
  ASSERT_NE(name, nullptr);
  double marked = 0.0;
  const PageSpot spot = WaitForPage("find_name", [&](const Screenshot& shot, const PageSpot& at) {
    if (MatchingShare(shot, firstPage, at) < MatchingShareNeeded) return false;
    // The name's box on the screen, against the page as poppler draws it.
    const double scale = at.width / A4WidthPoints;
    const int left = static_cast<int>(std::ceil(name->left * scale));
    const int right = static_cast<int>(name->right * scale);
    const int top = static_cast<int>(std::ceil((A4HeightPoints - name->top) * scale));
    const int bottom = static_cast<int>((A4HeightPoints - name->bottom) * scale);
    int count = 0, drop = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        ++count;
        // The comparison adds 1 for each marked pixel.
        drop += firstPage.at(x, y).blue - shot.at(at.left + x, at.top + y).blue >= MarkedBlueDrop;
      }
    }
    // Kept outside the lambda so the assertion below reports the last value measured.
    marked = count ? static_cast<double>(drop) / count : 0.0;
    return marked >= MarkedShareNeeded;
  });
  EXPECT_GE(marked, MarkedShareNeeded) << "the name is marked";
  EXPECT_EQ(spot.top - spot.viewerTop, 6) << "back on the first page, from its top";
  CloseAndExpectExit();
}

TEST_F(ReportWindowOnScreen, F4ShowsTheOutlineAndAnEntryShowsItsPageAtTheTop) {
  ShowExample("term_request.json", "term_report.pdf", "outline_report");
  const Picture firstPage = PageAtScreenResolution(ReportPath(), scratch_, 1);
  screen_.Focus(window_);
  screen_.PressKeys("F4");
  // The pane takes the viewer's left side: the page is no longer where it was.
  WaitForPage("outline_shown", [&](const Screenshot&, const PageSpot& spot) { return spot.left != spot_.left; });
  // 종합보고서, 종합분석1-1, 종합분석1-2, 단원분석1-1: the third page.
  screen_.PressKeys("Down");
  screen_.PressKeys("Down");
  screen_.PressKeys("Down");
  screen_.PressKeys("Return");
  ::usleep(PollMicroseconds * 5);
  screen_.Grab().SavePng(ScreenshotPath("outline_entry"));
  // Hiding the pane again lets FindPage probe the viewer's plain left margin before page 3 is
  // compared.
  screen_.PressKeys("F4");
  const PageSpot shown = WaitForPageShown(3, "outline_page_3");
  // An outline entry places its page's top edge at the very top of the view.
  EXPECT_EQ(shown.top, shown.viewerTop) << "the page's top edge at the top of the view";
  CloseAndExpectExit();
}

}  // namespace
}  // namespace veltra
