// The item catalogue: which records it offers and in what order, names by language, sale windows, and
// the shipped data itself (every item has what the rest of the game looks up).
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "economy/item/ItemCatalogueFile.h"
#include "economy/item/ItemDataBase.h"
#include "economy/item/ItemNameTable.h"
#include "economy/item/ItemParamExtent.h"
#include "economy/item/YamlJson.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/platform/Assets.h"
#include "framework/text/IngameTextManager.h"
#include "home/furniture/Carpet.h"
#include "home/furniture/ComplexFurniture.h"
#include "home/furniture/ItemTemplates.h"
#include "home/hat/Hat.h"
#include "home/hat/HatWingAnimator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/simulation/SimFixture.h"

using Common::ItemCatalogueFile;
using Common::ItemDataBase;
using Common::ItemNameTable;
using Common::ItemType;

namespace {

// Follows the catalogue from text to lookup: ParseCatalogue turns YAML or JSON into lists, the
// database's Init makes the released items from them, and the tests read order, names and sale
// state from the result. Small texts go through catalogue() or straight to the parser, while the
// last test loads the shipped data and builds every released item that is not a background. The
// name table is filled and initialised before the database's Init, since the items' displayed
// names come from it.
class ItemCatalogueTest : public waddle::test::SimFixture {
 protected:
  // A catalogue built from the text, with names for the numbers 1 to 9.
  ItemDataBase& catalogue(const std::string& yaml) {
    auto& o = engine::SceneObject::create("Catalogue");
    names = &o.addComponent<ItemNameTable>();
    // Each number gets three names in the order of the languages: the tests read the first as
    // Japanese and the third as English. Numbers from 10 up have no name, which the unknown-number
    // test relies on.
    for (int no = 1; no <= 9; ++no)
      names->nameUnits.push_back({no, {"名" + std::to_string(no), "名称" + std::to_string(no), "Name" + std::to_string(no)}});
    names->Init();
    auto& db = o.addComponent<ItemDataBase>();
    db.nameTable = names;
    std::vector<std::string> errors;
    db.lists = ItemCatalogueFile::ParseCatalogue(yaml, "test", errors);
    // A parser error fails the test at once, so tests that need faulty text call ParseCatalogue
    // themselves. Duplicate numbers are not parser errors and pass through here.
    for (const auto& e : errors) ADD_FAILURE() << e;
    db.Init();
    return db;
  }
  // Reduces a list to its numbers and keeps the order, so one comparison checks both content and
  // sorting.
  static std::vector<int> numbers(const std::vector<Common::ItemParam>& list) {
    std::vector<int> out;
    for (const auto& p : list) out.push_back(p.no);
    return out;
  }
  ItemNameTable* names = nullptr;
};

// One record as a line of YAML, indented to sit under a list's key and ending in a newline so that
// records can be joined. Its name, such as W1, differs from the table's Name1, which shows where a
// displayed name came from.
std::string record(int no, int sortNo, bool release = true, bool sell = true) {
  return "  - {no: " + std::to_string(no) + ", name: W" + std::to_string(no) + ", isRelease: " + (release ? "true" : "false") +
         ", isSell: " + (sell ? "true" : "false") + ", sortNo: " + std::to_string(sortNo) +
         ", type: Furniture, coinType: Normal, coin: 10}\n";
}

TEST_F(ItemCatalogueTest, ReleasedRecordsInShopOrderListsThenAuthoredOrderBreakingTies) {
  // The reward list and a season are written before the normal list: the reading order still holds.
  auto& db = catalogue("itemParams_season02:\n" + record(1, 5) + "itemParams_normalReward:\n" + record(2, 5) +
                       record(3, 1, true, false) + "itemParams_normal:\n" + record(4, 5) + record(5, 5, false) +
                       record(6, 2) + "itemParams_season01:\n" + record(7, 5));
  // Sort number 1 puts 3 first and 2 puts 6 next. The other four share 5 and follow the order of
  // their lists: normal gives 4, the reward list 2, season01 7 and season02 1. Number 5 is not
  // released and drops out.
  EXPECT_EQ(numbers(db.ReleasedItems()), (std::vector<int>{3, 6, 4, 2, 7, 1}));
  // The same order without 3, which is released but has isSell false.
  EXPECT_EQ(numbers(db.GetItemList()), (std::vector<int>{6, 4, 2, 7, 1}));
  // Unreleased: nowhere. Released but not sold: found, not in the shop.
  EXPECT_EQ(db.GetItemParam(5), nullptr);
  ASSERT_NE(db.GetItemParam(3), nullptr);
  EXPECT_FALSE(db.GetItemParam(3)->isSell);
}

TEST_F(ItemCatalogueTest, NamesFollowTheLanguageAndAnUnknownNumberIsError) {
  CommonMorvel::IngameTextManager::ChangeLanguage(CommonMorvel::IngameTextManager::Language::English);
  auto& db = catalogue("itemParams_normal:\n" + record(1, 1) + record(12, 2));
  EXPECT_EQ(db.GetItemParam(1)->name, "Name1");
  // Number 12 has a record but no entry in the name table, so it is still found, with the name
  // Error.
  EXPECT_EQ(db.GetItemParam(12)->name, "Error");
  EXPECT_TRUE(logHas("アイテム名取得エラー"));
  // The table is not rebuilt after this switch: GetName without a language argument looks up the
  // current one at the time of the call.
  CommonMorvel::IngameTextManager::ChangeLanguage(CommonMorvel::IngameTextManager::Language::Japanese);
  EXPECT_EQ(names->GetName(1), "名1");
}

TEST_F(ItemCatalogueTest, ADuplicateNumberKeepsTheFirstAndAUseLimitIsAnnounced) {
  auto& db = catalogue("itemParams_normal:\n" + record(1, 3) + "  - {no: 2, name: Kite, isRelease: true, sortNo: 1, "
                       "type: Hat, canUseCount: 3}\nitemParams_season01:\n" + record(1, 0));
  // The second record for number 1 has sort number 0 and would come first if it replaced the
  // earlier one. It is dropped, so 2 with sort number 1 leads and 1 keeps its 3.
  EXPECT_EQ(numbers(db.ReleasedItems()), (std::vector<int>{2, 1}));
  EXPECT_EQ(db.GetItemParam(1)->sortNo, 3);
  EXPECT_TRUE(logHas("アイテム番号が重複しています"));
  // The message uses the record's own name, Kite, and not the one from the name table.
  EXPECT_TRUE(logHas("Kiteの使用限度回数を 3 に設定しています。"));
}

TEST_F(ItemCatalogueTest, BadRecordsAreLeftOutAndNamed) {
  std::vector<std::string> errors;
  // Three things are wrong here: record 1 has an unknown type, record 2 begins after it ends, and
  // itemParams_extra is no known list. Only record 3 survives, so a bad record does not take its
  // list down with it.
  auto lists = ItemCatalogueFile::ParseCatalogue(
      "itemParams_normal:\n  - {no: 1, type: Chair}\n  - {no: 2, type: Hat, isLimitSell: true, beginDate: "
      "\"2027-01-02T00:00\", limitDate: \"2027-01-01T00:00\"}\n  - {no: 3, type: Hat}\nitemParams_extra: []\n",
      "cat.yaml", errors);
  EXPECT_EQ(lists[0].size(), 1u);
  ASSERT_EQ(errors.size(), 3u);
  // The unknown list is reported first although it stands last in the text. Record positions in
  // the messages count from zero.
  EXPECT_NE(errors[0].find("unknown list itemParams_extra"), std::string::npos);
  EXPECT_NE(errors[1].find("itemParams_normal[0]"), std::string::npos);
  EXPECT_NE(errors[2].find("beginDate lies after limitDate"), std::string::npos);
  // Errors are appended to what the vector already holds, so the newest is at the back. Unreadable
  // text is reported under its source name and does not throw.
  ItemCatalogueFile::ParseCatalogue("[unclosed", "broken.yaml", errors);
  EXPECT_NE(errors.back().find("broken.yaml"), std::string::npos);
}

TEST_F(ItemCatalogueTest, TheBuildsJsonReadsAsTheYamlDoes) {
  const std::string yaml = "itemParams_normal:\n  - {no: 1, name: \"007\", isRelease: true, sortNo: -2, type: Hat, "
                           "coinType: Rare, coin: 12, isLimitSell: true, beginDate: \"2026-12-01T00:00\", limitDate: "
                           "\"2026-12-31T23:59\"}\n";
  std::vector<std::string> errors;
  auto fromYaml = ItemCatalogueFile::ParseCatalogue(yaml, "y", errors);
  // The last argument selects the JSON reader. The text is the same YAML converted, so any
  // difference between the two results comes from the conversion or from that reader.
  auto fromJson = ItemCatalogueFile::ParseCatalogue(Common::YamlTextToJson(yaml).dump(), "j", errors, true);
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(fromJson[0].size(), 1u);
  const auto& a = fromYaml[0][0];
  const auto& b = fromJson[0][0];
  EXPECT_EQ(b.name, "007");  // quoted: a name, not a number
  EXPECT_EQ(std::tie(a.no, a.name, a.sortNo, a.coin, a.isRelease), std::tie(b.no, b.name, b.sortNo, b.coin, b.isRelease));
  EXPECT_EQ(b.limitDate.ToString(), "2026-12-31T23:59");
  ItemCatalogueFile::ParseCatalogue("{\"itemParams_normal\": [", "cut.json", errors, true);
  EXPECT_NE(errors.back().find("cut.json"), std::string::npos);
}

TEST_F(ItemCatalogueTest, SaleWindowToTheMinute) {
  Common::ItemParam p;
  p.isLimitSell = true;
  p.beginDate = *Common::DateTimeElement::Parse("2026-12-01T00:00");
  p.limitDate = *Common::DateTimeElement::Parse("2026-12-31T23:59");
  using S = Common::ItemParamExtent::SaleState;
  // Both ends of the window belong to it. The limit of 23:59 covers that whole minute, so 23:59:59
  // is still on sale and the next second, midnight, is over.
  struct Case {
    const char* at;
    S state;
  } cases[] = {{"2026-11-30T23:59:59", S::NotYet}, {"2026-12-01T00:00:00", S::OnSale},
               {"2026-12-31T23:59:59", S::OnSale}, {"2027-01-01T00:00:00", S::Ended}};
  for (const auto& c : cases)
    EXPECT_EQ(Common::ItemParamExtent::GetSaleState(p, *engine::DeviceClock::parse(c.at)), c.state) << c.at;
  // Without the flag the dates no longer count: 2020 lies well before beginDate and the item is
  // still on sale.
  p.isLimitSell = false;
  EXPECT_EQ(Common::ItemParamExtent::GetSaleState(p, *engine::DeviceClock::parse("2020-01-01T00:00:00")), S::OnSale);
  // A day the calendar does not have is refused, and so is a space in place of the T.
  EXPECT_FALSE(Common::DateTimeElement::Parse("2026-02-30T10:00"));
  EXPECT_FALSE(Common::DateTimeElement::Parse("2026-12-01 10:00"));
}

TEST_F(ItemCatalogueTest, TheShippedCatalogueHoldsEverythingTheGameLooksUp) {
  auto& o = engine::SceneObject::create("Shipped");
  auto& shippedNames = o.addComponent<ItemNameTable>();
  auto& db = o.addComponent<ItemDataBase>();
  db.nameTable = &shippedNames;
  // Clearing first means that the loop below judges only the messages from loading and
  // initialising.
  engine::Log::clear();
  ItemCatalogueFile::Load(db, shippedNames);
  shippedNames.Init();
  db.Init();
  for (const auto& l : engine::Log::lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
  engine::Log::clear();
  // Registration has to come before the loop, which instantiates templates by name. The returned
  // names let a missing one be reported as such.
  const auto registered = Equipment::ItemTemplates::Register();
  const std::set<std::string> templates(registered.begin(), registered.end());

  const auto& items = db.ReleasedItems();
  EXPECT_GE(items.size(), 24u);
  ASSERT_NE(db.GetItemParam(8), nullptr);  // the review reward
  std::set<ItemType> kinds;
  std::set<std::string> shapes;
  int limitedNotYet = 0, limitedNow = 0, limitedOver = 0;
  // A fixed moment keeps the three sale counts independent of the day on which the test runs.
  const auto now = *engine::DeviceClock::parse("2026-12-25T12:00:00");
  for (const auto& p : items) {
    SCOPED_TRACE(p.no);
    kinds.insert(p.type);
    for (int lang = 0; lang < 3; ++lang) {
      EXPECT_NE(shippedNames.GetName(p.no, lang), "Error");
    }
    EXPECT_TRUE(engine::Assets::find(p.sprite)) << p.sprite;
    // An item that is not for sale may lack a coin type; one that is sold must have one.
    if (p.isSell) {
      EXPECT_NE(p.coinType, Common::MoneyManager::CoinType::None);
    }
    if (p.isLimitSell) {
      switch (Common::ItemParamExtent::GetSaleState(p, now)) {
        case Common::ItemParamExtent::SaleState::NotYet: ++limitedNotYet; break;
        case Common::ItemParamExtent::SaleState::OnSale: ++limitedNow; break;
        case Common::ItemParamExtent::SaleState::Ended: ++limitedOver; break;
      }
    }
    // A background has no template to build. It has been counted among the kinds already, so the
    // total of four still includes it.
    if (p.type == ItemType::BackGround) continue;
    // A failed ASSERT ends the whole test at this item; the trace above gives its number.
    ASSERT_TRUE(templates.contains(p.itemTemplate)) << p.itemTemplate;
    engine::SceneObject* built = engine::Templates::instance().instantiate(p.itemTemplate);
    ASSERT_NE(built, nullptr);
    if (p.type == ItemType::Hat) {
      auto* hat = built->getComponent<HomeScene::Hat>();
      ASSERT_NE(hat, nullptr);
      shapes.insert(hat->type == HomeScene::Hat::Type::plane ? "plane hat" : "3D hat");
      // The wings are noted in addition to the plane or 3D entry, so one hat can add two shapes.
      if (built->getComponent<HomeScene::HatWingAnimator>()) shapes.insert("winged hat");
    } else if (p.type == ItemType::Carpet) {
      EXPECT_NE(built->getComponent<Equipment::Carpet>(), nullptr);
    } else {
      auto* f = built->getComponent<Equipment::Furniture>();
      ASSERT_NE(f, nullptr);
      // Asked first, so that complex furniture counts as three boxes whatever its single collider
      // fields hold.
      if (dynamic_cast<Equipment::ComplexFurniture*>(f)) shapes.insert("three boxes");
      else if (f->boxCollider) shapes.insert("box");
      else if (f->capsuleCollider) shapes.insert("capsule");
      else if (f->sphereCollider) shapes.insert("sphere");
    }
    built->destroy();
  }
  EXPECT_EQ(kinds.size(), 4u);
  // Comparing the whole set demands at least one shipped item of each shape, so removing the last
  // capsule, for instance, fails here.
  EXPECT_EQ(shapes, (std::set<std::string>{"3D hat", "box", "capsule", "plane hat", "sphere", "three boxes",
                                           "winged hat"}));
  EXPECT_GT(limitedNotYet, 0);
  EXPECT_GT(limitedNow, 0);
  EXPECT_GT(limitedOver, 0);
}

}  // namespace
