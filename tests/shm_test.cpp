/*
 * Tests the shared request block: creating it under a name, reading it with RequestBlockReader,
 * and the rules the reader applies before handing out text. A block must be a regular file owned
 * by this user that others may not write, with a 0 byte among its first MaxRequestBytes + 1 bytes.
 * Otherwise the reader reports Refused with a problem text, and Text() is empty. Tests that touch
 * a block use a name tied to the process id, removed when the name object goes.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "platform/request_block.h"
#include "platform/shared_memory.h"

namespace veltra {
namespace {

// A block name of this test process's own, so that tests never meet a real request.
class TestBlockName {
 public:
  // Tying the name to the process id gives separate test processes separate blocks.
  TestBlockName() : name_("/veltra-test-block-" + std::to_string(::getpid())) {}
  // Removal on destruction keeps a failed test from leaving its block behind.
  ~TestBlockName() { RemoveSharedBlock(name_); }
  const std::string& get() const { return name_; }

 private:
  std::string name_;
};

struct EndMarkCase {
  std::string block;
  std::optional<std::string> text;
};

TEST(RequestBlock, TextEndsAtTheFirstZeroByte) {
  // Nothing after the first 0 byte counts. A block with no 0 byte at all, the empty one included,
  // gives no text rather than an empty text.
  const EndMarkCase cases[] = {
      {std::string("{\"a\":1}\0garbage", 15), "{\"a\":1}"},
      {std::string("\0{}", 3), ""},
      {"{\"a\":1}", std::nullopt},
      {"", std::nullopt},
  };
  for (const EndMarkCase& c : cases) EXPECT_EQ(TextBeforeEndMark(c.block), c.text) << c.block;
}

TEST(RequestBlock, WhatTheSenderPutsTheReaderFinds) {
  const TestBlockName name;
  const std::string text = "{\"report_type\": 2, \"name\": \"\xC0\xCC\xBC\xAD\xC0\xB1\"}";
  // The sender's 0 byte ends the request, and the reader hands back the text without it.
  ASSERT_EQ(CreateSharedBlock(name.get(), text + '\0'), SharedBlockCreation::Created);

  struct stat info;
  ASSERT_EQ(::stat(SharedBlockFilePath(name.get()).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "only the owner may read or write the block";
  // Creation refuses a name that is already taken.
  EXPECT_EQ(CreateSharedBlock(name.get(), "{}"), SharedBlockCreation::AlreadyExists);

  const RequestBlockReader reader(name.get());
  ASSERT_EQ(reader.opening(), SharedBlockOpening::Opened) << reader.problem();
  // Non-ASCII bytes come back unchanged.
  EXPECT_EQ(reader.Text(), text);
}

TEST(RequestBlock, ABlockWithoutItsEndMarkWithinTheLimitIsRefused) {
  struct Case {
    std::string block;
    std::string problem;
  };
  // The last two cases bound the limit: with no 0 byte among the first MaxRequestBytes + 1 bytes
  // the block is refused, even when one follows right after.
  const Case cases[] = {
      {"", "is empty: it holds no request"},
      {"{\"report_type\": 2}", "holds no 0 byte to end the request"},
      {std::string(MaxRequestBytes + 1, ' '), "holds no 0 byte within its first 16 MiB"},
      {std::string(MaxRequestBytes, ' ') + "{}" + '\0', "holds no 0 byte within its first 16 MiB"},
  };
  for (const Case& c : cases) {
    const TestBlockName name;
    ASSERT_EQ(CreateSharedBlock(name.get(), c.block), SharedBlockCreation::Created);
    const RequestBlockReader reader(name.get());
    EXPECT_EQ(reader.opening(), SharedBlockOpening::Refused) << c.problem;
    EXPECT_NE(reader.problem().find(c.problem), std::string::npos) << reader.problem();
    EXPECT_EQ(reader.Text(), "");
  }
}

TEST(RequestBlock, TheLongestRequestIsReadWhole) {
  const TestBlockName name;
  // The 17 characters of the opening, MaxRequestBytes - 18 spaces and the closing brace make
  // exactly MaxRequestBytes bytes. The 0 byte therefore stands at index MaxRequestBytes, the last
  // place the reader accepts it.
  const std::string text = "{\"report_type\": 2" + std::string(MaxRequestBytes - 18, ' ') + "}";
  ASSERT_EQ(text.size(), MaxRequestBytes);
  // Bytes after the end mark are ignored.
  ASSERT_EQ(CreateSharedBlock(name.get(), text + '\0' + "after the end"), SharedBlockCreation::Created);
  const RequestBlockReader reader(name.get());
  ASSERT_EQ(reader.opening(), SharedBlockOpening::Opened) << reader.problem();
  EXPECT_EQ(reader.Text(), text);
}

// Reads the block in a thread of its own: an open that waits for a FIFO's writer is
// let go by opening the writing end, so that the test tells of it instead of hanging.
std::unique_ptr<RequestBlockReader> ReadWithoutHanging(const std::string& name, bool& waited) {
  // The lambda holds `name` by reference, which stays valid because get() is awaited before
  // returning.
  auto reading = std::async(std::launch::async, [&] { return std::make_unique<RequestBlockReader>(name); });
  constexpr auto LongEnoughForAnyOpen = std::chrono::seconds(10);
  waited = reading.wait_for(LongEnoughForAnyOpen) != std::future_status::ready;
  if (waited) {
    // Opening the write end without blocking lets a reader that waits on a FIFO go on. If no
    // reader waits, this open fails and is ignored.
    const int writer = ::open(SharedBlockFilePath(name).c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
  }
  // A reader that waited still finishes here, so the checks below run instead of the test hanging.
  return reading.get();
}

TEST(RequestBlock, WhatStandsAtTheNameInsteadOfABlockIsRefusedForWhatItIs) {
  struct Case {
    std::string what;
    std::function<void(const std::string& path)> plant;
    std::string problem;
  };
  std::vector<Case> cases = {
      {"folder", [](const std::string& path) { ASSERT_EQ(::mkdir(path.c_str(), 0700), 0); },
       "is a folder, not a regular file"},
      {"FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
       "is a FIFO, not a regular file"},
      {"symbolic link to a good block",
       [](const std::string& path) {
         const std::string target = path + "-target";
         ASSERT_TRUE(std::ofstream(target) << std::string("{}\0", 3));
         ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
         ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
       },
       "is a symbolic link, not a regular file"},
  };
  // Only the super-user can give a block away.
  if (::geteuid() == 0) {
    constexpr uid_t Nobody = 65534;
    cases.push_back({"another user's block",
                     [](const std::string& path) {
                       ASSERT_TRUE(std::ofstream(path) << std::string("{}\0", 3));
                       ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
                       ASSERT_EQ(::chown(path.c_str(), Nobody, Nobody), 0);
                     },
                     "belongs to another user"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TestBlockName name;
    const std::string path = SharedBlockFilePath(name.get());
    c.plant(path);
    bool waited = false;
    const std::unique_ptr<RequestBlockReader> reader = ReadWithoutHanging(name.get(), waited);
    // Opening must not wait, not even on a FIFO with no writer.
    EXPECT_FALSE(waited) << "opening waited for a writer";
    EXPECT_EQ(reader->opening(), SharedBlockOpening::Refused);
    EXPECT_NE(reader->problem().find(c.problem), std::string::npos) << reader->problem();
    // Every case gets the same process-tied name, so the planted entry and any link target are
    // removed before the next case plants its own.
    std::filesystem::remove(path);
    std::filesystem::remove(path + "-target");
  }
}

TEST(RequestBlock, NoBlockIsMissingWithoutProblem) {
  const TestBlockName name;
  const RequestBlockReader reader(name.get());
  // A missing block is not an error, so there is no problem text.
  EXPECT_EQ(reader.opening(), SharedBlockOpening::Missing);
  EXPECT_EQ(reader.problem(), "");
}

TEST(RequestBlock, ABlockOthersMayWriteIsRefused) {
  const TestBlockName name;
  ASSERT_EQ(CreateSharedBlock(name.get(), std::string("{}\0", 3)), SharedBlockCreation::Created);
  // Mode 0622 adds write permission for group and others.
  ASSERT_EQ(::chmod(SharedBlockFilePath(name.get()).c_str(), 0622), 0);
  const RequestBlockReader reader(name.get());
  EXPECT_EQ(reader.opening(), SharedBlockOpening::Refused);
  EXPECT_NE(reader.problem().find("may be written by other users"), std::string::npos) << reader.problem();
  EXPECT_EQ(reader.Text(), "");
}

TEST(RequestBlock, RemovingTheNameLeavesAnOpenReaderItsView) {
  const TestBlockName name;
  ASSERT_EQ(CreateSharedBlock(name.get(), std::string("{}\0", 3)), SharedBlockCreation::Created);
  const RequestBlockReader reader(name.get());
  // The reader's view outlives the removal of the name; only a new reader finds the block missing.
  RemoveSharedBlock(name.get());
  EXPECT_EQ(reader.Text(), "{}");
  EXPECT_EQ(RequestBlockReader(name.get()).opening(), SharedBlockOpening::Missing);
}

}  // namespace
}  // namespace veltra
