#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/request_block.h"
#include "platform/shared_memory.h"

namespace veltra {
namespace {

// A block name of this test process's own, so that tests never meet a real request.
class TestBlockName {
 public:
  TestBlockName() : name_("/veltra-test-block-" + std::to_string(::getpid())) {}
  ~TestBlockName() { RemoveSharedBlock(name_); }
  const std::string& get() const { return name_; }

 private:
  std::string name_;
};

struct EndMarkCase {
  std::string block;
  std::string text;
};

TEST(RequestBlock, TextEndsAtTheFirstZeroByteOrAtTheEndOfTheBlock) {
  const EndMarkCase cases[] = {
      {std::string("{\"a\":1}\0garbage", 15), "{\"a\":1}"},
      {"{\"a\":1}", "{\"a\":1}"},
      {std::string("\0{}", 3), ""},
      {"", ""},
  };
  for (const EndMarkCase& c : cases) EXPECT_EQ(TextBeforeEndMark(c.block), c.text) << c.block;
}

TEST(RequestBlock, WhatTheSenderPutsTheReaderFinds) {
  const TestBlockName name;
  const std::string text = "{\"report_type\": 2, \"name\": \"\xC0\xCC\xBC\xAD\xC0\xB1\"}";
  ASSERT_EQ(CreateSharedBlock(name.get(), text + '\0'), SharedBlockCreation::Created);

  struct stat info;
  ASSERT_EQ(::stat(SharedBlockFilePath(name.get()).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "only the owner may read or write the block";
  EXPECT_EQ(CreateSharedBlock(name.get(), "{}"), SharedBlockCreation::AlreadyExists);

  const RequestBlockReader reader(name.get());
  ASSERT_EQ(reader.opening(), SharedBlockOpening::Opened) << reader.problem();
  EXPECT_EQ(reader.Text(), text);
}

TEST(RequestBlock, ABlockWithoutEndMarkIsReadToItsEnd) {
  const TestBlockName name;
  ASSERT_EQ(CreateSharedBlock(name.get(), "{\"report_type\": 2}"), SharedBlockCreation::Created);
  EXPECT_EQ(RequestBlockReader(name.get()).Text(), "{\"report_type\": 2}");
}

TEST(RequestBlock, AnEmptyBlockGivesEmptyText) {
  const TestBlockName name;
  ASSERT_EQ(CreateSharedBlock(name.get(), ""), SharedBlockCreation::Created);
  const RequestBlockReader reader(name.get());
  EXPECT_EQ(reader.opening(), SharedBlockOpening::Opened);
  EXPECT_EQ(reader.Text(), "");
}

TEST(RequestBlock, NoBlockIsMissingWithoutProblem) {
  const TestBlockName name;
  const RequestBlockReader reader(name.get());
  EXPECT_EQ(reader.opening(), SharedBlockOpening::Missing);
  EXPECT_EQ(reader.problem(), "");
}

TEST(RequestBlock, ABlockOthersMayWriteIsRefused) {
  const TestBlockName name;
  ASSERT_EQ(CreateSharedBlock(name.get(), std::string("{}\0", 3)), SharedBlockCreation::Created);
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
  RemoveSharedBlock(name.get());
  EXPECT_EQ(reader.Text(), "{}");
  EXPECT_EQ(RequestBlockReader(name.get()).opening(), SharedBlockOpening::Missing);
}

}  // namespace
}  // namespace veltra
