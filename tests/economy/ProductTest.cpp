/*
 * Follows coins from a penguin's beak or from scattering through landing and fading in to the
 * pick-up that pays them, and checks when the new balance is written. Small earnings share a wait
 * counted in frames, which further pick-ups stretch, while big ones write at once and end it.
 * Coins are pooled, so a hidden copy may come back as another coin and has to be reset fully. The
 * helpers find a new coin by comparing what is shown before and after an action.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

#include "engine/physics/RigidBody.h"
#include "framework/save/SaveKeyDefine.h"
#include "simulation/field/FadeAppear.h"
#include "simulation/field/FieldItems.h"
#include "simulation/field/FieldLook.h"
#include "simulation/field/Product.h"
#include "tests/economy/EconomyFixture.h"

using CommonMorvel::SaveKeyDefine;
using HomeScene::FadeAppear;
using HomeScene::FieldLook;
using HomeScene::Product;
using HomeScene::ProductSmall;
using Type = HomeScene::Product::ProductType;
using waddle::test::balanceWrites;

namespace {

class ProductTest : public waddle::test::FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    mouth = &engine::SceneObject::create("Mouth").transform();
    mouth->setPosition({2, 0.6f, 3});
  }
  // A coin as a penguin drops it.
  Product* drop(Type type) {
    // The last argument is the direction the penguin faces, here along z.
    return made<Product>([&] { products->CreateProduct(type, *mouth, {0, 0, 1}); });
  }
  ProductSmall* dropSmall() {
    return made<ProductSmall>([&] { products->CreateSmallProduct(*mouth, {0, 0, 1}); });
  }
  // The one object of the kind that `act` showed.
  template <class T, class F>
  T* made(F act) {
    // Remembered so that coins already lying on the field are not mistaken for the new one. A
    // pooled copy that was hidden and is shown again does count as new.
    auto before = shown<T>();
    act();
    // The exact type is compared because a search for Product also finds the small coins derived
    // from it. If the action showed nothing new, the result is null.
    for (auto* p : shown<T>())
      if (typeid(*p) == typeid(T) && std::find(before.begin(), before.end(), p) == before.end()) return p;
    return nullptr;
  }
  std::optional<int> diskNormal() { return services->diskInt(SaveKeyDefine::KEY_NORMAL_MONEY); }

  engine::Transform* mouth = nullptr;
};

TEST_F(ProductTest, CoinValuesDroppedAndScattered) {
  // A scattered coin is worth half a dropped one, rounded down: 3 gives 1 and 5 gives 2.
  struct Case {
    Type type;
    int dropped, scattered;
  } cases[] = {{Type::Blue, 3, 1}, {Type::Red, 4, 2}, {Type::Purple, 5, 2}, {Type::Yellow, 6, 3}};
  for (auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    EXPECT_EQ(Product::CoinValue(c.type, false), c.dropped);
    EXPECT_EQ(Product::CoinValue(c.type, true), c.scattered);
  }
  ready(100);
  Product* yellow = drop(Type::Yellow);
  ASSERT_NE(yellow, nullptr);
  EXPECT_FALSE(yellow->IsFixedType());
  yellow->Touched();
  EXPECT_EQ(normal(), 106);
  EXPECT_FALSE(yellow->object().activeSelf());
}

TEST_F(ProductTest, APenguinsCoinIsThrownFromTheBeakForwardsAndUp) {
  ready();
  Product* coin = drop(Type::Red);
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->transform().position(), mouth->position());
  // Read before any frame runs, so gravity has not yet changed the throw.
  auto v = coin->GetRigidBody()->velocity();
  EXPECT_FLOAT_EQ(v.z, 2.0f);
  EXPECT_FLOAT_EQ(v.y, 2.0f);
  EXPECT_FLOAT_EQ(v.x, 0.0f);
  EXPECT_FLOAT_EQ(FadeAppear::Alpha(coin->Renderer()), 1.0f);
  seconds(2);
  EXPECT_TRUE(coin->object().activeSelf());
  EXPECT_GT(coin->transform().position().z, 3.5f);
  // A coin at rest has its centre one radius above the snow.
  EXPECT_NEAR(coin->transform().position().y, HomeScene::FieldItems::CoinRadius, 0.1f);
}

// The third and sixth coins pay, and the seventh leaves the counter at 1. The first two of each
// three are collected without changing the balance.
TEST_F(ProductTest, EveryThirdSmallCoinPaysOne) {
  ready(100);
  std::vector<int> after;
  for (int i = 0; i < 7; ++i) {
    dropSmall()->Touched();
    after.push_back(normal());
  }
  EXPECT_EQ(after, (std::vector<int>{100, 100, 101, 101, 101, 102, 102}));
  EXPECT_EQ(products->CurrSmallProductGetCnt(), 1);
}

TEST_F(ProductTest, BigPickUpsAreWrittenAtOnceSmallOnesAfter60Frames) {
  ready(100);
  // The limit for writing at once lies between 4 and 5: blue and red coins wait, purple and yellow
  // ones do not.
  drop(Type::Purple)->Touched();  // 5: at once
  EXPECT_EQ(balanceWrites(), 1);
  EXPECT_EQ(diskNormal(), 105);
  drop(Type::Blue)->Touched();  // 3: a new 60-frame wait
  EXPECT_TRUE(products->IsRunningSaveWaitRoutine());
  // One frame short of the wait, so the three coins are in memory only and the disk still says
  // 105.
  frames(59);
  EXPECT_EQ(balanceWrites(), 1);
  EXPECT_EQ(diskNormal(), 105);
  frames(1);
  EXPECT_EQ(balanceWrites(), 2);
  EXPECT_EQ(diskNormal(), 108);
  EXPECT_TRUE(engine::Log::contains("所持金セーブ ノーマルコイン: 108枚"));
}

// The cap of 60 keeps the remaining wait bounded, while a single write at the end covers the whole
// run of pick-ups.
TEST_F(ProductTest, EachFurtherPickUpStretchesTheWaitBy10UpTo60) {
  ready(100);
  drop(Type::Blue)->Touched();  // wait 60
  frames(30);                   // 30 left
  drop(Type::Red)->Touched();   // 40 left
  frames(5);                    // 35 left
  drop(Type::Blue)->Touched();  // 45
  drop(Type::Blue)->Touched();  // 55
  drop(Type::Blue)->Touched();  // 60, not 65
  EXPECT_EQ(products->SaveRemainFrameCount(), 60);
  frames(59);
  EXPECT_EQ(balanceWrites(), 0);
  frames(1);
  EXPECT_EQ(balanceWrites(), 1);
  // All five coins are in the one write: 3 + 4 + 3 + 3 + 3 = 16 on top of 100.
  EXPECT_EQ(diskNormal(), 116);
}

TEST_F(ProductTest, ABigPickUpDuringAWaitWritesAtOnceAndEndsTheWait) {
  ready(100);
  drop(Type::Blue)->Touched();
  frames(10);
  drop(Type::Yellow)->Touched();
  EXPECT_EQ(balanceWrites(), 1);
  // The immediate write takes the waiting blue coin along: 100 + 3 + 6.
  EXPECT_EQ(diskNormal(), 109);
  EXPECT_FALSE(products->IsRunningSaveWaitRoutine());
  // Longer than the longest wait, so a leftover one would have written a second time by now.
  frames(80);
  EXPECT_EQ(balanceWrites(), 1);
}

TEST_F(ProductTest, CollectingPlaysTheSparkleWhereTheCoinLay) {
  ready();
  Product* coin = drop(Type::Blue);
  seconds(1.5);
  // Copied before the pick-up, since the coin is hidden by it and its place could no longer be
  // relied on.
  const auto where = coin->transform().position();
  coin->Touched();
  auto* sparkle = products->psCoinGet.get();
  ASSERT_NE(sparkle, nullptr);
  EXPECT_TRUE(FieldLook::IsShown(sparkle));
  EXPECT_TRUE(FieldLook::IsPlaying(sparkle));
  EXPECT_EQ(FieldLook::PositionOf(sparkle), where);
}

TEST_F(ProductTest, AScatteredCoinFadesInAndIgnoresTapsMeanwhile) {
  ready(100);
  Common::PlayerLoginDateTimeManager::Instance().SaveLoginTime();
  // Two hours fall in the band of one coin per penguin without random extras, so a colony of one
  // yields exactly one big coin.
  engine::DeviceClock::instance().advance(std::chrono::hours(2));
  Product* coin = made<Product>([&] { products->RandomPut({Type::Yellow}); });
  ASSERT_NE(coin, nullptr);
  EXPECT_TRUE(coin->IsFixedType());
  EXPECT_TRUE(coin->IsFadeAppearing());
  EXPECT_FLOAT_EQ(FadeAppear::Alpha(coin->Renderer()), 0.0f);
  // Half of the 50-frame fade, hence an alpha of 0.5.
  frames(25);
  EXPECT_NEAR(FadeAppear::Alpha(coin->Renderer()), 0.5f, 1e-4f);
  coin->Touched();
  EXPECT_TRUE(engine::Log::contains(Product::FadingWarning));
  EXPECT_TRUE(coin->object().activeSelf());
  EXPECT_EQ(normal(), 100);
  frames(25);
  EXPECT_FALSE(coin->IsFadeAppearing());
  EXPECT_FLOAT_EQ(FadeAppear::Alpha(coin->Renderer()), 1.0f);
  coin->Touched();
  // The same copy pays once the fade is over, at the scattered value of 3 and not the dropped
  // value of 6.
  EXPECT_EQ(normal(), 103);
}

TEST_F(ProductTest, ACoinHiddenWhileFadingInWarnsAndIsWholeWhenReused) {
  ready();
  Common::PlayerLoginDateTimeManager::Instance().SaveLoginTime();
  engine::DeviceClock::instance().advance(std::chrono::hours(2));
  Product* coin = made<Product>([&] { products->RandomPut({Type::Blue}); });
  frames(5);
  // Hiding the object cuts the fade short. Without a reset the copy would go back to the pool half
  // transparent and still deaf to taps.
  coin->object().setActive(false);
  EXPECT_TRUE(engine::Log::contains(FadeAppear::StoppedWarning));
  EXPECT_FALSE(coin->IsFadeAppearing());
  // The pool hands the same copy out again for a penguin's coin: shown at once and collectable.
  EXPECT_EQ(drop(Type::Red), coin);
  EXPECT_TRUE(coin->object().activeSelf());
  EXPECT_FLOAT_EQ(FadeAppear::Alpha(coin->Renderer()), 1.0f);
  EXPECT_FALSE(coin->IsFadeAppearing());
}

TEST_F(ProductTest, ACoinThatFallsOffTheFieldIsHidden) {
  ready();
  // Close to the rim and thrown outwards along x, so the coin comes down beyond the snow.
  mouth->setPosition({18.8f, 0.6f, 0});
  products->fixedYElement = 3;
  Product* coin = made<Product>([&] { products->CreateProduct(Type::Blue, *mouth, {1, 0, 0}); });
  seconds(4);
  EXPECT_FALSE(coin->object().activeSelf());
}

TEST_F(ProductTest, EachColourHasItsOwnLook) {
  ready();
  std::vector<const engine::Mesh*> meshes;
  for (Type t : {Type::Blue, Type::Red, Type::Purple, Type::Yellow}) {
    Product* coin = drop(t);
    ASSERT_NE(FieldLook::MeshOf(coin->Renderer()), nullptr);
    meshes.push_back(FieldLook::MeshOf(coin->Renderer()));
    // Collected before the next drop, so one pooled copy may serve several colours. The mesh
    // pointers are kept for comparison, not the coins.
    coin->Touched();
  }
  // Every pair is compared once, six in all, so no two colours may share a mesh.
  for (std::size_t i = 0; i < meshes.size(); ++i)
    for (std::size_t j = i + 1; j < meshes.size(); ++j) EXPECT_NE(meshes[i], meshes[j]);
}

}  // namespace
