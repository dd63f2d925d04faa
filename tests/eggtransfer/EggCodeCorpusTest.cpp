// The fuzzer's corpus replayed, and a quick seeded walk of random damage to valid codes: every text keeps
// the properties of a pasted code (never a crash, never an accepted colony the game could not keep).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/Log.h"
#include "tests/eggtransfer/EggCodeProperties.h"

namespace {

// Binary mode keeps every byte as stored, line ends included. A file that cannot be opened yields
// an empty text.
std::string readWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The size is passed along, so a zero byte inside the text does not end it.
std::string check(const std::string& text) {
  return EggTransferTests::CheckEggCodeProperties(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

std::vector<std::string> corpus() {
  std::vector<std::string> texts;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(EGG_CODE_CORPUS))
    if (entry.is_regular_file()) texts.push_back(readWhole(entry.path()));
  return texts;
}

TEST(EggCodeCorpus, EveryFileKeepsTheProperties) {
  engine::Log::setConsole(false);
  auto texts = corpus();
  // Without this, an almost empty corpus folder would pass with hardly anything checked.
  ASSERT_GE(texts.size(), 20u);
  for (const auto& text : texts) EXPECT_EQ(check(text), "") << text.substr(0, 200);
  engine::Log::setConsole(true);
}

TEST(EggCodeCorpus, RandomDamageToValidCodesKeepsTheProperties) {
  engine::Log::setConsole(false);
  auto texts = corpus();
  // A fixed seed gives the same sequence of random numbers on each run.
  std::mt19937 random(20261225);
  const std::string alphabet = "0123456789abcdefxyzABCXYZ{}[],:\"-. \\u";
  for (int round = 0; round < 1500; ++round) {
    // A copy, so damage does not pile up from one round to the next.
    std::string text = texts[random() % texts.size()];
    const int edits = 1 + static_cast<int>(random() % 4);
    // An erase can empty the text, and the remainder by a size of zero below would be undefined.
    for (int e = 0; e < edits && !text.empty(); ++e) {
      std::size_t at = random() % text.size();
      switch (random() % 3) {
        case 0: text[at] = alphabet[random() % alphabet.size()]; break;
        // Erasing stops at the end of the text: 8 characters from position 3 of 5 remove only 2.
        case 1: text.erase(at, 1 + random() % 8); break;
        default: text.insert(at, 1, alphabet[random() % alphabet.size()]); break;
      }
    }
    ASSERT_EQ(check(text), "") << text.substr(0, 300);
  }
  engine::Log::setConsole(true);
}

}  // namespace
