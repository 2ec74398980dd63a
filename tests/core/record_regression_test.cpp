/*
 * Runs stored text files through the record decoder and expects none of them to make it throw. The
 * files are collected from two folders when the parameterised suite is registered, before the
 * tests run, and each file becomes one test. A separate test insists on at least one regression
 * file, because a missing folder is skipped silently and would otherwise only mean fewer cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "case_name.h"
#include "engine/runtime.h"
#include "stored_record_decoder.h"
#include "support/logged_errors.h"

namespace {

namespace fs = std::filesystem;

const fs::path FUZZ_DIR = QUARTERTURN_FUZZ_DIR;

struct StoredText {
  std::string name;
  fs::path file;
};

// The fuzzer's regressions, and its seeds: real records, which must never fail either.
std::vector<StoredText> StoredTexts() {
  std::vector<StoredText> texts;
  for (const char* folder : {"regressions", "corpus"}) {
    if (!fs::is_directory(FUZZ_DIR / folder)) continue;
    for (const fs::directory_entry& entry : fs::directory_iterator(FUZZ_DIR / folder)) {
      if (!entry.is_regular_file()) continue;
      std::string name = std::string(folder) + "_" + entry.path().stem().string();
      // gtest accepts only letters, digits and underscores in a test name, so `case-1` under
      // `regressions` becomes `regressions_case_1`. The cast matters because `isalnum` is
      // undefined for a negative `char`.
      std::replace_if(
          name.begin(), name.end(),
          [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
      texts.push_back({name, entry.path()});
    }
  }
  // Directory iteration has no specified order; sorting keeps the order of the tests stable.
  std::sort(texts.begin(), texts.end(),
            [](const StoredText& a, const StoredText& b) { return a.name < b.name; });
  return texts;
}

TEST(RecordRegressionFiles, AreFound) {
  const std::vector<StoredText> texts = StoredTexts();
  EXPECT_TRUE(std::any_of(
      texts.begin(), texts.end(),
      [](const StoredText& text) { return text.file.parent_path().filename() == "regressions"; }))
      << "no regression cases under " << FUZZ_DIR;
}

class RecordRegressionTest : public testing::TestWithParam<StoredText> {
 protected:
  engine::Runtime runtime;
};

TEST_P(RecordRegressionTest, DecodesAsEveryRecordWithoutFailing) {
  testing_support::ExpectErrors expectErrors;  // hostile records are refused with a log line
  const fs::path& file = GetParam().file;
  // Binary mode hands the decoder the file's exact bytes, with no newline translation.
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << file;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NO_THROW(game::StoredRecordDecoder::DecodeEveryRecord(text));
}

INSTANTIATE_TEST_SUITE_P(FuzzInputs, RecordRegressionTest, testing::ValuesIn(StoredTexts()),
                         game::CaseName());

}  // namespace
