/*
 * Checks sharing, opening URLs and the clipboard. ShareTest replaces the URL opener with a
 * recording one, so the folder a share would open is only noted down, and the fixture's clock
 * makes the names of shared files predictable. The last two tests run without the fixture, and the
 * clipboard test therefore resets the platform services before and after itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "tests/services/ServicesFixture.h"

using namespace engine;

namespace {

class ShareTest : public waddle::test::ServicesFixture {
 protected:
  // The base SetUp resets the platform services, so the recording opener goes in after it.
  void SetUp() override {
    ServicesFixture::SetUp();
    auto opener = std::make_unique<RecordingUrlOpener>();
    // Ownership moves to PlatformServices on the next line. This plain pointer is taken before the
    // move and is good only while that opener stays installed.
    opened = opener.get();
    PlatformServices::setUrlOpener(std::move(opener));
  }
  // Binary mode compares the exact bytes. A file that can't be opened reads as an empty string.
  static std::string read(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  RecordingUrlOpener* opened = nullptr;
};

TEST_F(ShareTest, TextGoesToTheClipboardAndPictureAndTextToTheSharedFolderWhichOpens) {
  auto picture = dir() / "capture 01.png";
  std::ofstream(picture, std::ios::binary) << "PNGDATA";
  auto result = PlatformServices::shareSheet().share({"12 penguins live here!", "https://example.org/waddle", picture});
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(PlatformServices::clipboard().getText(), "12 penguins live here! https://example.org/waddle");
  EXPECT_EQ(result.imageFile.parent_path(), dir() / "shared");
  // The name is built from the clock: 2027-03-01 09:00:00 becomes 20270301-090000.
  EXPECT_EQ(result.imageFile.filename(), "waddle-20270301-090000.png");
  EXPECT_EQ(read(result.imageFile), "PNGDATA");
  // The text file ends with a newline that the clipboard text doesn't have.
  EXPECT_EQ(read(result.textFile), "12 penguins live here! https://example.org/waddle\n");
  ASSERT_EQ(opened->opened().size(), 1u);
  EXPECT_EQ(opened->opened()[0], "file://" + (dir() / "shared").string());

  // A second share in the same second gets names of its own.
  auto second = PlatformServices::shareSheet().share({"again", "", {}});
  EXPECT_TRUE(second.ok);
  EXPECT_EQ(second.textFile.filename(), "waddle-20270301-090000-2.txt");
  // Sharing without a picture is no failure; the image path just stays empty.
  EXPECT_TRUE(second.imageFile.empty());
}

TEST_F(ShareTest, AMissingPictureIsReportedButTheTextIsStillShared) {
  auto result = PlatformServices::shareSheet().share({"hello", "", dir() / "gone.png"});
  // One missing part makes the whole result not ok, even though the text has gone to the file and
  // the clipboard.
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.imageFile.empty());
  EXPECT_EQ(read(result.textFile), "hello\n");
  EXPECT_EQ(PlatformServices::clipboard().getText(), "hello");
}

TEST(UrlTest, OnlyPlainUrlsAreHandedToTheDesktop) {
  for (const char* ok : {"https://example.org/app?id=1&x=%20", "http://a.b", "mailto:someone@example.org",
                         "file:///home/p/shared", "market://details?id=x"})
    EXPECT_TRUE(UrlOpener::acceptable(ok)) << ok;
  // Refused are texts without a scheme, a leading dash that a program would take for an option, a
  // scheme starting with a digit, and blanks, tabs or newlines anywhere.
  for (const char* bad : {"", "example.org", "-help", "--version", "://x", "1http://x", "https://a b", "https://a\nb",
                          "https://a\tb", "ht tp://x"})
    EXPECT_FALSE(UrlOpener::acceptable(bad)) << bad;
  RecordingUrlOpener opener;
  // A refused URL isn't recorded either, which is why the list below holds a single entry.
  EXPECT_FALSE(opener.open("--help"));
  EXPECT_TRUE(opener.open("https://example.org"));
  EXPECT_EQ(opener.opened(), std::vector<std::string>{"https://example.org"});
}

TEST(ClipboardTest, TheHeadlessClipboardKeepsText) {
  PlatformServices::reset();
  EXPECT_EQ(PlatformServices::clipboard().getText(), "");
  EXPECT_TRUE(PlatformServices::clipboard().setText("EGG-1234"));
  EXPECT_EQ(PlatformServices::clipboard().getText(), "EGG-1234");
  PlatformServices::reset();
}

}  // namespace
