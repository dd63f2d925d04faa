// The colony jobs of the command line, with standard input as the code's source ("-").
#include <gtest/gtest.h>

#include <sstream>

#include "engine/app/AppOptions.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/PrefsStore.h"
#include "framework/eggcode/EggCode.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"
#include "scenes/eggtransfer/EggTransferCommandLine.h"
#include "scenes/eggtransfer/TransferCodeReader.h"

namespace {

using CommonMorvel::SaveKeyDefine;
using EggTransferScene::EggTransferCommandLine;

constexpr const char* kColony =
    R"({"PenguinDatas":[{"Id":3,"Name":"ペン\u0001太","DnaIntList":[90,90,95,60,62,70,20,22,30,0,10000,0,0,0,240,2400,30240],)"
    R"("LikePenId":8,"HatePenId":-1,"IsMale":false,"PartnerId":-1}]})";

// Gives each test a new store and a fixed clock, so nothing stored by one test reaches the next.
class TransferCommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PrefsStore::setCurrent(std::make_unique<engine::PrefsStore>());
    engine::DeviceClock::instance().set(*engine::DeviceClock::parse("2026-12-25T12:00:00"));
  }
  void TearDown() override { engine::PrefsStore::setCurrent(nullptr); }

  // Runs one import with `text` as standard input and returns the exit code. Both outputs are
  // emptied first, so a second import in the same test shows only its own lines.
  int importFromStandardInput(const std::string& text, bool yes) {
    engine::AppOptions o;
    o.importCode = "-";
    o.yes = yes;
    std::istringstream in(text);
    out.str("");
    err.str("");
    return EggTransferCommandLine::Run(o, in, out, err);
  }
  std::ostringstream out, err;
};

TEST_F(TransferCommandLineTest, ImportPrintsThenStoresOnlyWithYes) {
  const std::string code = CommonMorvel::EggCode::Build(kColony);
  // The added line end is what a piped code usually brings, and it must not upset the digest.
  EXPECT_EQ(importFromStandardInput(code + "\n", false), 0) << err.str();
  EXPECT_NE(out.str().find("1 penguin:"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("id 3  \"ペン太\"  female"), std::string::npos) << out.str();
  // Without `yes` the run succeeds and prints the colony but leaves the store untouched.
  EXPECT_FALSE(engine::PrefsStore::current().has(SaveKeyDefine::KEY_POPULATION));

  EXPECT_EQ(importFromStandardInput(code, true), 0) << err.str();
  const std::string stored = CommonMorvel::SaveManager::Instance().LoadString(SaveKeyDefine::KEY_POPULATION);
  EXPECT_NE(stored.find("\"LikePenId\":-1"), std::string::npos) << "a liking of nobody is mended: " << stored;
  // The import has saved by itself and leaves nothing pending for a later save.
  EXPECT_FALSE(engine::PrefsStore::current().hasUnsavedChanges());

  // And back out: the stored colony's code.
  engine::AppOptions o;
  o.exportCode = true;
  std::istringstream none;
  std::ostringstream code2, err2;
  EXPECT_EQ(EggTransferCommandLine::Run(o, none, code2, err2), 0) << err2.str();
  // The whole output is read back with the digest check on, so it must hold the code and nothing
  // beyond the blanks that reading tolerates.
  auto back = EggTransferScene::TransferCodeReader::Read(code2.str(), false);
  ASSERT_TRUE(back.data) << back.reason;
  EXPECT_EQ(back.data->PenguinDatas[0].Name, "ペン太");
}

TEST_F(TransferCommandLineTest, RefusedCodesExitSixWithTheScreensErrorLine) {
  // One text for each error line: no digest to compare, a matching digest around an incomplete
  // record, and a text over the size limit.
  const struct {
    std::string text;
    const char* line;
  } cases[] = {
      {"no comma at all", "Error:000"},
      {CommonMorvel::EggCode::Build(R"({"PenguinDatas":[{"Id":1}]})"), "Error:002"},
      {std::string(EggTransferScene::TransferCodeReader::MaxCodeBytes * 4, 'a'), "Error:001"},
  };
  for (const auto& c : cases) {
    // `yes` is given, so it is the refusal that keeps the store empty and not a missing consent.
    EXPECT_EQ(importFromStandardInput(c.text, true), 6) << c.line;
    EXPECT_NE(err.str().find(c.line), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(engine::PrefsStore::current().has(SaveKeyDefine::KEY_POPULATION));
  }
}

TEST_F(TransferCommandLineTest, AnUnreadableColonyIsNotExported) {
  // JSON cut off in the middle of a record, which cannot be parsed.
  CommonMorvel::SaveManager::Instance().SetString(SaveKeyDefine::KEY_POPULATION, "{\"PenguinDatas\":[{");
  engine::AppOptions o;
  o.exportCode = true;
  std::istringstream none;
  std::ostringstream codeOut, errOut;
  // Exit code 1, where a refused import gives 6.
  EXPECT_EQ(EggTransferCommandLine::Run(o, none, codeOut, errOut), 1);
  // The message goes to the error output only, so a command reading the output never receives it
  // as a code.
  EXPECT_EQ(codeOut.str(), "");
  EXPECT_NE(errOut.str().find("cannot be read"), std::string::npos) << errOut.str();
}

}  // namespace
