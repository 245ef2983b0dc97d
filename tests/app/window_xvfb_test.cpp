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
#include <string>

#include "platform/request_block.h"
#include "platform/shared_memory.h"
#include "support/pdf_readback.h"
#include "support/temp_folder.h"
#include "support/x_screen.h"

extern char** environ;

namespace veltra {
namespace {

using test::Rgb;
using test::ScreenRect;
using test::Screenshot;

constexpr const char* WindowTitle = "VeltraReportMaker";
constexpr int ViewerMargin = 10;
constexpr double ScreenDotsPerInch = 96.0;  // xvfb-run is given -dpi 96
constexpr double PointsPerInch = 72.0;
constexpr double A4WidthPoints = 595.276;
constexpr int PageWidthTolerance = 2;
// Two PDF renderers never agree on every anti-aliased edge; the page must agree in
// nearly every sampled pixel.
constexpr int ChannelTolerance = 48;
constexpr double MatchingShareNeeded = 0.97;
constexpr int SampleStep = 4;
constexpr int PollMicroseconds = 100000;
constexpr int PollsBeforeGivingUp = 300;
constexpr int SignalExitBase = 128;
constexpr Rgb Black = {0, 0, 0};

bool Same(const Rgb& a, const Rgb& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

bool Close(const Rgb& a, const Rgb& b) {
  return std::abs(a.red - b.red) <= ChannelTolerance && std::abs(a.green - b.green) <= ChannelTolerance &&
         std::abs(a.blue - b.blue) <= ChannelTolerance;
}

bool BlockExists() { return std::filesystem::exists(SharedBlockFilePath(RequestBlockName)); }

// A program started through the shell, its output kept in files.
class Started {
 public:
  Started(const std::string& command, const test::TemporaryFolder& folder) : out_(folder / "out"), err_(folder / "err") {
    const std::string line = "exec " + command + " >'" + out_ + "' 2>'" + err_ + "'";
    const char* argv[] = {"/bin/sh", "-c", line.c_str(), nullptr};
    EXPECT_EQ(::posix_spawn(&pid_, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
  }
  ~Started() {
    if (running()) {
      ::kill(pid_, SIGTERM);
      Wait();
    }
  }
  bool running() {
    if (ended_) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == 0) return true;
    Record(status);
    return false;
  }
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
    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : SignalExitBase + WTERMSIG(status);
  }
  std::string out_;
  std::string err_;
  pid_t pid_ = 0;
  bool ended_ = false;
  int exitStatus_ = -1;
};

// The report's first page as poppler draws it at the screen's resolution.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;
  const Rgb& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

Picture FirstPageAtScreenResolution(const std::string& pdf, const test::TemporaryFolder& folder) {
  test::RunCommand("pdftoppm -r 96 -f 1 -l 1 -singlefile '" + pdf + "' '" + (folder / "page") + "'");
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

// Where the viewer shows the page: its left and top edge on the screen, found against
// the viewer's own background beside the page. Negative when no page is shown.
struct PageSpot {
  int left = -1;
  int top = -1;
  int width = 0;
};

PageSpot FindPage(const Screenshot& shot, const ScreenRect& viewer) {
  const int probeY = viewer.top + viewer.height / 2;
  const Rgb background = shot.at(viewer.left + ViewerMargin / 2, probeY);
  PageSpot spot;
  int x = viewer.left + ViewerMargin / 2;
  while (x < viewer.left + viewer.width && Same(shot.at(x, probeY), background)) ++x;
  if (x >= viewer.left + viewer.width) return spot;
  const int left = x;
  while (x < viewer.left + viewer.width && !Same(shot.at(x, probeY), background)) ++x;
  const int middle = (left + x) / 2;
  int y = viewer.top + ViewerMargin / 2;
  while (y < probeY && Same(shot.at(middle, y), background)) ++y;
  spot.left = left;
  spot.top = y;
  spot.width = x - left;
  return spot;
}

double MatchingShare(const Screenshot& shot, const Picture& page, const PageSpot& spot, const ScreenRect& viewer) {
  int matching = 0, sampled = 0;
  const int bottom = std::min(viewer.top + viewer.height - ViewerMargin, spot.top + page.height);
  for (int y = spot.top; y < bottom; y += SampleStep) {
    for (int x = spot.left; x < spot.left + std::min(spot.width, page.width); x += SampleStep) {
      ++sampled;
      if (Close(shot.at(x, y), page.at(x - spot.left, y - spot.top))) ++matching;
    }
  }
  return sampled ? static_cast<double>(matching) / sampled : 0.0;
}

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
    ASSERT_FALSE(BlockExists()) << "a request block is in the way";
    std::filesystem::create_directories(VELTRA_SCREENSHOT_DIR);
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

    const Picture page = FirstPageAtScreenResolution(folders_.reportFolder() + "/" + pdfName_, scratch_);
    ASSERT_GT(page.width, 0);
    const ScreenRect viewer = {rect.left + ViewerMargin, rect.top + ViewerMargin, rect.width - 2 * ViewerMargin,
                               rect.height - 2 * ViewerMargin};
    double share = 0.0;
    PageSpot spot;
    for (int poll = 0; poll < PollsBeforeGivingUp && share < MatchingShareNeeded; ++poll) {
      ::usleep(PollMicroseconds);
      const Screenshot shot = screen_.Grab();
      spot = FindPage(shot, viewer);
      share = spot.left < 0 ? 0.0 : MatchingShare(shot, page, spot, viewer);
      if (share >= MatchingShareNeeded || poll + 1 == PollsBeforeGivingUp) shot.SavePng(ScreenshotPath(shotName));
    }
    EXPECT_GE(share, MatchingShareNeeded) << "see " << ScreenshotPath(shotName);
    const double fullSizeWidth = A4WidthPoints * ScreenDotsPerInch / PointsPerInch;
    EXPECT_NEAR(spot.width, fullSizeWidth, PageWidthTolerance) << "the page is shown at 100 %";
    EXPECT_GE(spot.left, viewer.left);
    EXPECT_GE(spot.top, viewer.top);
    window_ = window;
  }

  test::ScopedDataFolders folders_;
  test::TemporaryFolder scratch_;
  test::XScreen screen_;
  std::unique_ptr<Started> program_;
  std::string pdfName_;
  unsigned long window_ = 0;
};

struct ExampleCase {
  const char* request;
  const char* pdf;
};

TEST_F(ReportWindowOnScreen, SendShowsTheReportFillingTheWorkAreaAndRemovesTheBlockWhenClosed) {
  const ExampleCase cases[] = {{"score_request.json", "score_report.pdf"}, {"term_request.json", "term_report.pdf"}};
  for (const ExampleCase& c : cases) {
    SCOPED_TRACE(c.request);
    pdfName_ = c.pdf;
    program_ = std::make_unique<Started>(VELTRA_CLI " send " VELTRA_SOURCE_DIR "/examples/" + std::string(c.request),
                                         scratch_);
    ExpectFirstPageShown(c.pdf);
    ASSERT_NE(window_, 0u);
    EXPECT_TRUE(BlockExists()) << "the block is kept while the window is open";

    const test::CommandResult second = test::RunCommand(VELTRA_CLI " send -", "{}");
    EXPECT_EQ(second.exitStatus, 75);
    EXPECT_NE(second.err.find("another request is being shown"), std::string::npos) << second.err;

    screen_.Close(window_);
    EXPECT_EQ(program_->Wait(), 0) << program_->err();
    EXPECT_FALSE(BlockExists());
  }
}

TEST_F(ReportWindowOnScreen, ABlockWithoutEndMarkIsNotReadAndTheProgramSaysWhy) {
  NarrowText request;
  ASSERT_TRUE(Utf8ToCp949(test::ReadFile(VELTRA_SOURCE_DIR "/examples/score_request.json"), request));
  ASSERT_EQ(CreateSharedBlock(RequestBlockName, request), SharedBlockCreation::Created);
  program_ = std::make_unique<Started>(VELTRA_WINDOW_PROGRAM, scratch_);
  EXPECT_EQ(program_->Wait(), 0);
  EXPECT_NE(program_->err().find("holds no 0 byte to end the request"), std::string::npos) << program_->err();
  EXPECT_FALSE(std::filesystem::exists(folders_.reportFolder() + "/score_report.pdf"));
  RemoveSharedBlock(RequestBlockName);
}

TEST_F(ReportWindowOnScreen, AnInvalidRequestLeavesAnEmptyWindowOpenUntilClosed) {
  program_ = std::make_unique<Started>(VELTRA_CLI " send -", scratch_);
  const unsigned long window = WaitForWindow(screen_, *program_);
  ASSERT_NE(window, 0u) << program_->err();
  const ScreenRect rect = screen_.Geometry(window);
  // The display starts black; the window's own background shows once it is painted.
  Screenshot shot = screen_.Grab();
  for (int poll = 0; poll < PollsBeforeGivingUp && Same(shot.at(rect.left + rect.width / 2, rect.top + rect.height / 2), Black);
       ++poll) {
    ::usleep(PollMicroseconds);
    shot = screen_.Grab();
  }
  shot.SavePng(ScreenshotPath("invalid_request"));
  const Rgb background = shot.at(rect.left + rect.width / 2, rect.top + rect.height / 2);
  EXPECT_FALSE(Same(background, Black)) << "the window was never painted";
  int differing = 0;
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
  EXPECT_FALSE(BlockExists());
}

struct NoDisplayCase {
  const char* request;
  int exitStatus;
  bool saved;
};

TEST_F(ReportWindowOnScreen, WithoutADisplayTheJobRunsAndSaysNoWindowCanBeShown) {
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

}  // namespace
}  // namespace veltra
