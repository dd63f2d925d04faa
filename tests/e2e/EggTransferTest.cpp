// Moving a colony through the running game: the code of a seeded colony, its import into a fresh data dir
// through the screen (clipboard, paste, import, OK) and the eggs after the restart; refused codes that leave
// the store as it was; cancelling; and the same through the command line, with its exit statuses.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/e2e/Run.h"

using waddle::e2e::readJson;
using waddle::e2e::runGame;
using waddle::e2e::TempDir;
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

namespace {

// Every run whose times are checked starts at this clock, half an hour after the seeded colony's
// last meal. The birth times expected after an import are derived from it.
constexpr const char* kTransferClock = "2026-12-25T12:00:00";

// Writes the digest as small hex digits, high half of each byte first: 0x3f becomes "3f". MD5 has
// 16 bytes, so the result is 32 characters long, which the cutting of the code below relies on.
std::string md5Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr);
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < size; ++i) {
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 0xf];
  }
  return out;
}

// The scrambling of the code's body, in either direction (digits and small letters by 5, capitals by 13).
std::string slid(const std::string& text, int by) {
  // Works byte by byte, so punctuation and the bytes of names outside ASCII pass through
  // unchanged.
  std::string out = text;
  for (char& c : out) {
    // The remainder of a negative number is negative in C++, hence the added 10 and second
    // remainder: '2' slid by -5 gives -3, then 7, so '7', and 5 more brings back '2'. Capitals
    // ignore `by`, because 13 twice is a full turn of 26.
    if (c >= '0' && c <= '9') c = static_cast<char>('0' + ((c - '0' + by) % 10 + 10) % 10);
    else if (c >= 'a' && c <= 'z') c = static_cast<char>('a' + ((c - 'a' + by) % 26 + 26) % 26);
    else if (c >= 'A' && c <= 'Z') c = static_cast<char>('A' + (c - 'A' + 13) % 26);
  }
  return out;
}

// The digest is taken from the plain JSON, not from the scrambled body. With 32 digits and a comma
// in front, the body starts at index 33.
std::string codeOf(const std::string& json) { return md5Hex(json) + "," + slid(json, 5); }

// Reads the whole file unaltered, so that two readings can show whether a store changed by even
// one byte. A file that cannot be opened reads as empty.
std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The stored value is itself a string of JSON, so it needs a second parse before the records can
// be reached.
Json colonyIn(const Json& dump) {
  return Json::parse(dump["prefs"]["key_population"]["value"].get<std::string>())["PenguinDatas"];
}

// A colony of three that like, dislike and pair with one another, with names in three scripts.
Json seededColony() {
  // The genome is a list of 17 numbers, and its positions matter: the refused records below change
  // single ones by index.
  auto penguin = [](int id, const char* name, bool male, int like, int hate, int partner, std::vector<float> dna) {
    return Json{{"Id", id},
                {"Name", name},
                {"DnaFloatList", dna},
                {"CreatedTimeStr", "timestr2026_12_20_10_0_0"},
                {"MealGetTimeStr", "timestr2026_12_25_11_30_0"},
                {"LikePenId", like},
                {"HatePenId", hate},
                {"IsMale", male},
                {"PartnerId", partner},
                {"ItemId", -1},
                {"MotherName", ""},
                {"FatherName", ""}};
  };
  // Ids are 0 to 2, and -1 stands for nobody. Penguins 0 and 2 like and partner each other, while
  // 1 dislikes 0, so links in both directions have to survive the move.
  return Json{{"PenguinDatas",
               {penguin(0, "Pipo", true, 2, -1, 2, {0.53f, 0.59f, 0.29f, 0.57f, 0.58f, 0.6f, 0.2f, 0.2f, 0.3f, 0, 1.0299f, 2, 0, 0, 240, 2400, 33120}),
                penguin(1, "ペン太", false, -1, 0, -1, {1, 1, 0.9f, 0.6f, 0.6f, 0.6f, 0.3f, 0.3f, 0.3f, 1, 0.95f, 1, 0, 0, 180, 2160, 35280}),
                penguin(2, "小企鹅", false, 0, -1, 0, {0.8f, 0.8f, 1, 0.5f, 0.5f, 0.7f, 0.1f, 0.1f, 0.2f, 0, 1, 3, 0, 1, 120, 1800, 40320})}}};
}

// A data dir with a store whose language and tutorial are settled, so every start goes straight home.
// Its one owned item is a hat worn by penguin 0.
void prepareDataDir(const TempDir& d, const std::string& name, const std::optional<Json>& colony) {
  // The one-frame run comes first so that the game sets up the data dir itself; the values are
  // then written over what it stored. Without a colony, key_population is left as the game has it.
  auto r = runGame({"--headless", "--frames", "1", "--data-dir", d / name});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::pair<std::string, Json>> values = {
      {"key_is_done_set_language", 1},
      {"key_player_confirm_tutorial", 1},
      {"key_player_login_bonus_get_datetime", waddle::e2e::kNoLoginBonus},
      {"key_item_list",
       R"({"ItemDatas":[{"No":2,"Id":0,"State":1,"px":0,"py":0,"pz":0,"yRot":0,"penId":0,"useCount":0}]})"}};
  if (colony) values.emplace_back("key_population", colony->dump());
  waddle::e2e::storeValues(d / (name + "/prefs.sqlite3"), values);
}

// The records an import must refuse, each as the JSON inside a code with a matching digest.
std::vector<std::pair<std::string, std::string>> refusedRecords(const std::string& goodJson) {
  std::vector<std::pair<std::string, std::string>> out;
  // Each case parses the good JSON afresh, so exactly one thing is wrong in each record and
  // changes do not pile up. The ordered JSON type keeps the members in the order of the exported
  // code.
  auto with = [&](const char* what, const std::function<void(OrderedJson&)>& change) {
    OrderedJson j = OrderedJson::parse(goodJson);
    change(j["PenguinDatas"][0]);
    out.emplace_back(what, j.dump());
  };
  // Index 16 is the last of the 17 numbers, so 16 remain.
  with("16 genome numbers", [](OrderedJson& p) { p["DnaIntList"].erase(16); });
  with("a colour of 101", [](OrderedJson& p) { p["DnaIntList"][2] = 101; });
  with("a material outside its enum", [](OrderedJson& p) { p["DnaIntList"][9] = 5; });
  with("a coin colour outside its enum", [](OrderedJson& p) { p["DnaIntList"][11] = -1; });
  with("a hidden type outside its enum", [](OrderedJson& p) { p["DnaIntList"][13] = 7; });
  // The scale is carried as ten thousandths: 0.4 is 4000, and 2.5 in the next case is 25000.
  with("a body scale of 0.4", [](OrderedJson& p) { p["DnaIntList"][10] = 4000; });
  with("a body scale of 2.5", [](OrderedJson& p) { p["DnaIntList"][10] = 25000; });
  with("a duration of 0", [](OrderedJson& p) { p["DnaIntList"][14] = 0; });
  // The three durations at 14 to 16 must rise; 10 is below the 240 and 2400 before it.
  with("durations out of order", [](OrderedJson& p) { p["DnaIntList"][16] = 10; });
  // Id 1 already belongs to the second penguin.
  with("a repeated id", [](OrderedJson& p) { p["Id"] = 1; });
  with("a negative id", [](OrderedJson& p) { p["Id"] = -4; });
  with("IsMale as 1", [](OrderedJson& p) { p["IsMale"] = 1; });
  with("a missing member", [](OrderedJson& p) { p.erase("HatePenId"); });
  with("a null name", [](OrderedJson& p) { p["Name"] = nullptr; });
  OrderedJson many = OrderedJson::parse(goodJson);
  auto& list = many["PenguinDatas"];
  // A copy, not a reference, since the list it comes from is emptied on the next line.
  const OrderedJson first = list[0];
  list.clear();
  // The bound is inclusive: ids 0 to 1000 make 1,001 records. The ids all differ and the links are
  // cleared to -1, so the number of records is what is left to refuse.
  for (int i = 0; i <= 1000; ++i) {
    OrderedJson p = first;
    p["Id"] = i;
    p["LikePenId"] = p["HatePenId"] = p["PartnerId"] = -1;
    list.push_back(p);
  }
  out.emplace_back("1,001 penguins", many.dump());
  return out;
}

// Holds a data dir the way a running game does.
class DataDirHold {
 public:
  explicit DataDirHold(const std::string& dir) : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY)) {
    // An exclusive lock on the directory itself. Without LOCK_NB the call waits until any other
    // holder has let go.
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~DataDirHold() {
    // Closing the descriptor releases the lock, so the dir is held just as long as the object's
    // scope.
    if (fd_ >= 0) ::close(fd_);
  }

 private:
  int fd_;
};

// The part of a record that must arrive unchanged. Birth and meal times are left out because an
// import sets the eggs' times anew, and the genome is compared separately.
struct Moved {
  int id;
  std::string name;
  bool male;
  int like, hate, partner;
  friend bool operator==(const Moved&, const Moved&) = default;
};

std::vector<Moved> movedOf(const Json& records) {
  std::vector<Moved> out;
  for (const auto& r : records)
    out.push_back({r["Id"], r["Name"], r["IsMale"], r["LikePenId"], r["HatePenId"], r["PartnerId"]});
  return out;
}

// Three data dirs take part: "old" yields the code, "new" imports it through the screen and "cli"
// through the command line. The code from the first part feeds all that follows, including the
// refused variants, and the last part compares what the two imports stored.
TEST(EggTransfer, AColonyMovesThroughTheScreenAndTheCommandLineAndBadCodesChangeNothing) {
  TempDir d;
  const Json seeded = seededColony();
  prepareDataDir(d, "old", seeded);

  // The old device: the code through the screen and through the command line.
  auto exportScript = d.write("export.txt",
                              "seconds 4\n"
                              "open egg-transfer\n"
                              "dump " + (d / "select.json") + "\n"
                              "tap-ui EggTransfer/ExportButton\n"
                              "tap-ui EggTransfer/CopyButton\n"
                              "dump " + (d / "copied.json") + "\n");
  auto r = runGame({"--headless", "--scene", "SceneHome", "--data-dir", d / "old", "--clock", kTransferClock, "--script",
                    exportScript});
  ASSERT_EQ(r.status, 0) << r.err;
  Json select = readJson(d / "select.json");
  EXPECT_EQ(select["eggTransfer"]["shown"], true);
  EXPECT_EQ(select["eggTransfer"]["panel"], "select");
  Json copied = readJson(d / "copied.json");
  const std::string code = copied["eggTransfer"]["exportCode"];
  EXPECT_EQ(copied["eggTransfer"]["panel"], "export");
  EXPECT_EQ(copied["clipboard"], code);
  // Digest and comma take 33 characters, so a longer code has a body, and the cuts at 32 and 33
  // stay in range.
  ASSERT_GT(code.size(), 33u);
  const std::string json = slid(code.substr(33), -5);
  EXPECT_EQ(code.substr(0, 32), md5Hex(json));
  const Json carried = Json::parse(json)["PenguinDatas"];
  ASSERT_EQ(carried.size(), 3u);
  // The seeded fractions travel as whole numbers: the first nine in hundredths (0.53 as 53), the
  // one at index 10 in ten thousandths (1.0299 as 10299), the others as they are.
  EXPECT_EQ(carried[0]["DnaIntList"], Json({53, 59, 29, 57, 58, 60, 20, 20, 30, 0, 10299, 2, 0, 0, 240, 2400, 33120}));
  const std::vector<Moved> expected = {{0, "Pipo", true, 2, -1, 2}, {1, "ペン太", false, -1, 0, -1}, {2, "小企鹅", false, 0, -1, 0}};
  EXPECT_EQ(movedOf(carried), expected);

  auto cliExport = runGame({"--export-code", "--data-dir", d / "old"});
  ASSERT_EQ(cliExport.status, 0) << cliExport.err;
  EXPECT_EQ(cliExport.out, code + "\n");

  // Codes the screen and the command line refuse.
  std::string changed = code;
  // Index 40 lies in the body, so the digest in front no longer fits. The choice between '7' and
  // '8' makes sure the character really changes.
  changed[40] = changed[40] == '7' ? '8' : '7';
  std::string noComma = code;
  // Removes every comma, those within the body as well as the one after the digest.
  std::erase(noComma, ',');
  std::vector<std::pair<std::string, std::string>> refused = {{"Error:000", changed}, {"Error:000", noComma}};
  // These codes carry a correct digest, so they get past that check and are refused for their
  // records, with another error line.
  for (const auto& [what, text] : refusedRecords(json)) refused.emplace_back("Error:002", codeOf(text));

  // The new device: refusals, a cancel, then the import.
  prepareDataDir(d, "new", std::nullopt);
  // The first paste comes before any clipboard command, to show what an empty clipboard does. The
  // dump after it is the state that each refusal is compared with.
  std::string script = "seconds 4\nopen egg-transfer\ntap-ui EggTransfer/ImportButton\n"
                       "tap-ui EggTransfer/PasteButton\n"
                       "dump " + (d / "before.json") + "\n";
  for (std::size_t i = 0; i < refused.size(); ++i)
    script += "clipboard " + refused[i].second + "\ntap-ui EggTransfer/PasteButton\ntap-ui EggTransfer/ImportDecideButton\n"
              "dump " + (d / ("refused" + std::to_string(i) + ".json")) + "\n";
  // After the cancel the import is pressed again without a second paste, so it works only if the
  // code is still in the field. The 8 seconds leave time for the restart before the last dump.
  script += "clipboard " + code + "\ntap-ui EggTransfer/PasteButton\ntap-ui EggTransfer/ImportDecideButton\n"
            "dump " + (d / "asking.json") + "\n"
            "tap-ui GlobalDialog/LeftButton\n"
            "dump " + (d / "cancelled.json") + "\n"
            "tap-ui EggTransfer/ImportDecideButton\n"
            "tap-ui GlobalDialog/RightButton\n"
            "seconds 8\n"
            "dump " + (d / "hatched.json") + "\n";
  r = runGame({"--headless", "--scene", "SceneHome", "--data-dir", d / "new", "--clock", kTransferClock, "--script",
               d.write("import.txt", script)});
  ASSERT_EQ(r.status, 0) << r.err;

  Json before = readJson(d / "before.json");
  EXPECT_EQ(before["eggTransfer"]["panel"], "import");
  EXPECT_EQ(before["eggTransfer"]["importInteractable"], false) << "an empty clipboard pastes nothing";
  EXPECT_EQ(before["eggTransfer"]["errorLine"], "");
  // The one penguin this data dir had before any import; the cancel must leave it as it is.
  const Json ownColony = colonyIn(before);
  ASSERT_EQ(ownColony.size(), 1u);
  for (std::size_t i = 0; i < refused.size(); ++i) {
    Json dump = readJson(d / ("refused" + std::to_string(i) + ".json"));
    EXPECT_EQ(dump["eggTransfer"]["errorLine"], refused[i].first) << i;
    EXPECT_EQ(dump["dialogs"]["global"]["shown"], false) << i;
    EXPECT_EQ(dump["prefs"], before["prefs"]) << "refused code " << i << " changed the store";
  }
  Json asking = readJson(d / "asking.json");
  EXPECT_EQ(asking["eggTransfer"]["errorLine"], "");
  EXPECT_EQ(asking["dialogs"]["global"]["shown"], true);
  EXPECT_EQ(asking["dialogs"]["global"]["form"], "select");
  Json cancelled = readJson(d / "cancelled.json");
  EXPECT_EQ(cancelled["dialogs"]["global"]["shown"], false);
  EXPECT_EQ(cancelled["eggTransfer"]["shown"], true);
  EXPECT_EQ(cancelled["eggTransfer"]["importInteractable"], true) << "the pasted code is still there";
  EXPECT_EQ(colonyIn(cancelled), ownColony);
  // The cover has to be among the shown elements while the question is open, and gone once it has
  // been cancelled.
  bool coverShown = false;
  for (const auto& e : asking["ui"]) coverShown = coverShown || e["path"] == "EggTransfer/FrontCover";
  EXPECT_TRUE(coverShown);
  for (const auto& e : cancelled["ui"]) EXPECT_NE(e["path"], "EggTransfer/FrontCover");

  Json hatched = readJson(d / "hatched.json");
  const Json stored = colonyIn(hatched);
  EXPECT_EQ(movedOf(stored), expected);
  // Only the start of the time is compared, hour 12 and minute 0, because the import happens some
  // seconds into the run.
  for (const auto& p : stored) EXPECT_EQ(p["CreatedTimeStr"].get<std::string>().rfind("timestr2026_12_25_12_0", 0), 0u) << p;
  EXPECT_EQ(Json::parse(hatched["prefs"]["key_population_lv_table"]["value"].get<std::string>())["penguinLvDatas"].size(), 3u)
      << "the new eggs start the level table afresh";
  // Keyed by id, so the order in which the dump lists the penguins does not matter.
  std::map<int, std::string> onField;
  for (const auto& p : hatched["penguins"]) {
    onField[p["id"]] = p["name"];
    EXPECT_EQ(p["form"], "Penguin01") << p;
    EXPECT_EQ(p["level"], 1) << p;
  }
  EXPECT_EQ(onField, (std::map<int, std::string>{{0, "Pipo"}, {1, "ペン太"}, {2, "小企鹅"}}));
  EXPECT_EQ(hatched["eggTransfer"]["shown"], false);
  const Json items = Json::parse(hatched["prefs"]["key_item_list"]["value"].get<std::string>())["ItemDatas"];
  // The hat was worn by penguin 0, and the new colony has a penguin 0 too. The hat must not pass
  // to the newcomer, so its penId goes from 0 to -1 and its State from 1 to 0.
  EXPECT_EQ(items[0]["penId"], -1) << "the hat's penguin is gone";
  EXPECT_EQ(items[0]["State"], 0);

  // The command line refuses the same codes with the screen's error lines, and stores nothing.
  prepareDataDir(d, "cli", seeded);
  const std::string store = d / "cli/prefs.sqlite3";
  const std::string pristine = fileBytes(store);
  // Trailing spaces add 307,200 characters to a good code, and this gets an error line of its own.
  // It joins the list only now, so the screen's script above does not include it.
  refused.emplace_back("Error:001", code + std::string(300 * 1024, ' '));
  for (std::size_t i = 0; i < refused.size(); ++i) {
    auto file = d.write("refused" + std::to_string(i) + ".txt", refused[i].second);
    // With --yes given, nothing but the refusal itself keeps the code from being stored.
    auto cli = runGame({"--import-code", file, "--yes", "--data-dir", d / "cli"});
    EXPECT_EQ(cli.status, 6) << i << cli.err;
    EXPECT_NE(cli.err.find(refused[i].first), std::string::npos) << i << cli.err;
    EXPECT_EQ(fileBytes(store), pristine) << i;
  }
  auto codeFile = d.write("code.txt", code + "\n");
  // Without --yes the command only reports what the code holds, and still exits with 0. The
  // newline at the end of the file does no harm.
  auto look = runGame({"--import-code", codeFile, "--data-dir", d / "cli"});
  EXPECT_EQ(look.status, 0) << look.err;
  EXPECT_NE(look.out.find("3 penguins"), std::string::npos) << look.out;
  EXPECT_NE(look.out.find("\"ペン太\""), std::string::npos) << look.out;
  EXPECT_EQ(fileBytes(store), pristine) << "without --yes nothing is stored";
  {
    // The block ends the hold before the later runs, which need the dir free. While it lasts even
    // the export, which only reads, is turned away with status 4.
    DataDirHold held(d / "cli");
    EXPECT_EQ(runGame({"--export-code", "--data-dir", d / "cli"}).status, 4);
    EXPECT_EQ(runGame({"--import-code", codeFile, "--yes", "--data-dir", d / "cli"}).status, 4);
  }
  EXPECT_EQ(fileBytes(store), pristine);
  // A code file that is not there gives 1; options that make no sense alone or together give 2.
  EXPECT_EQ(runGame({"--import-code", d / "missing.txt", "--data-dir", d / "cli"}).status, 1);
  EXPECT_EQ(runGame({"--yes", "--data-dir", d / "cli"}).status, 2);
  EXPECT_EQ(runGame({"--export-code", "--import-code", codeFile, "--data-dir", d / "cli"}).status, 2);
  auto help = runGame({"--help"});
  for (const char* said : {"--export-code", "--import-code", "--yes", "6 refused egg code"})
    EXPECT_NE(help.out.find(said), std::string::npos) << said;

  // The first import that is meant to succeed here, so it has to come after all comparisons with
  // the pristine store. It uses the same clock as the screen's import to make the birth times
  // comparable.
  auto imported = runGame({"--import-code", codeFile, "--yes", "--data-dir", d / "cli", "--clock", kTransferClock});
  ASSERT_EQ(imported.status, 0) << imported.err;
  auto again = runGame({"--export-code", "--data-dir", d / "cli"});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, code + "\n") << "moved twice, the colony is the same";
  // Looks at the store through a single frame of another scene than SceneHome: the level table is
  // still empty here, whereas the screen's run had already filled in three entries at home.
  auto afterCli = runGame({"--headless", "--frames", "1", "--scene", "SceneMorvelLogo", "--data-dir", d / "cli", "--dump", "-"});
  ASSERT_EQ(afterCli.status, 0) << afterCli.err;
  const Json cliDump = Json::parse(afterCli.out);
  Json cliStored = colonyIn(cliDump);
  EXPECT_EQ(Json::parse(cliDump["prefs"]["key_item_list"]["value"].get<std::string>())["ItemDatas"][0]["penId"], -1);
  EXPECT_EQ(cliDump["prefs"]["key_population_lv_table"]["value"], R"({"penguinLvDatas":[]})");
  // A copy, so that erasing the times below leaves `stored` alone.
  Json screenStored = stored;
  for (Json* colony : {&cliStored, &screenStored}) {
    for (auto& p : *colony) {
      // Born when each import ran: the screen's a few seconds into its run.
      EXPECT_EQ(p["CreatedTimeStr"].get<std::string>().rfind("timestr2026_12_25_12_0_", 0), 0u) << p;
      // Birth and meal times depend on the moment each import ran, so they are dropped before the
      // two colonies are compared.
      p.erase("CreatedTimeStr");
      p.erase("MealGetTimeStr");
    }
  }
  EXPECT_EQ(cliStored, screenStored) << "the command line stores what the screen stores";
}

}  // namespace
