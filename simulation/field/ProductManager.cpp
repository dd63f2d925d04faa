/*
 * Takes coins from the pool, places them and turns their collection into money and batched saves.
 * CreateProduct and CreateSmallProduct throw a coin from a mouth, while RandomPut scatters
 * faded-in coins over the field. Each coin is given a callback into this manager, so a tap leads
 * through getProduct or getSmallProduct to addNormalCoin, which changes the balance and decides
 * when it is written. The running flag and the frame count are shared between addNormalCoin and
 * corSaveWait, and the flag must be true only while that routine can still reach its write.
 */
#include "simulation/field/ProductManager.h"

#include <algorithm>

#include "economy/login/PlayerLoginDateTimeManager.h"
#include "economy/money/MoneyManager.h"
#include "engine/physics/RigidBody.h"
#include "framework/sound/SoundManager.h"
#include "framework/utility/RandomManager.h"
#include "simulation/field/FieldArea.h"
#include "simulation/field/FieldLook.h"
#include "simulation/field/MoneyWrite.h"
#include "simulation/field/ScatterTable.h"

namespace HomeScene {

using CommonMorvel::PooledObjType;
using CommonMorvel::RandomManager;
using CommonMorvel::SE;
using CommonMorvel::SoundManager;

void ProductManager::Init() { FieldLook::StopAndHide(psCoinGet.get()); }

Product* ProductManager::createProduct(Product::ProductType productType, bool isFixedType, bool isFadeAppear) {
  if (!poolMan) return nullptr;
  engine::SceneObject* obj = poolMan->GetPooledObject(PooledObjType::Product);
  if (!obj) return nullptr;
  auto* product = obj->getComponent<Product>();
  if (!product) return nullptr;
  const auto index = static_cast<std::size_t>(productType);
  // A type past the end of the list, or one with an empty entry, leaves the pooled object's mesh
  // as it is.
  if (index < productMeshes.size()) FieldLook::SetMesh(FieldLook::RendererOf(*obj).get(), productMeshes[index]);
  // The callback holds a plain pointer to this manager, so the manager must outlive the coins it
  // hands out.
  product->Init(
      productType, isFixedType,
      [this](Product::ProductType t, bool fixed, engine::Vec3 at) { getProduct(t, fixed, at); }, isFadeAppear);
  if (index < productTexs.size() && productTexs[index]) product->ChangeMatTexture(productTexs[index]);
  return product;
}

ProductSmall* ProductManager::createSmallProduct(bool isFadeAppear) {
  if (!poolMan) return nullptr;
  engine::SceneObject* obj = poolMan->GetPooledObject(PooledObjType::ProductSmall);
  if (!obj) return nullptr;
  auto* small = obj->getComponent<ProductSmall>();
  if (!small) return nullptr;
  small->Init([this](engine::Vec3 at) { getSmallProduct(at); }, isFadeAppear);
  // One draw picks the look, so meshes and textures of the same index go together.
  const int looks = static_cast<int>(std::max(productSmallMeshes.size(), productSmallTexs.size()));
  if (looks > 0) {
    // The longer list sets the range, so a pick can lie past the end of the shorter one; each list
    // is checked on its own below.
    const auto pick = static_cast<std::size_t>(RandomManager::Instance().IntRandomRange(0, looks));
    if (pick < productSmallMeshes.size())
      FieldLook::SetMesh(FieldLook::RendererOf(*obj).get(), productSmallMeshes[pick]);
    if (pick < productSmallTexs.size() && productSmallTexs[pick]) small->ChangeMatTexture(productSmallTexs[pick]);
  }
  return small;
}

// The height of the throw comes from fixedYElement alone; direction.y is ignored. With the default
// of 1, a direction of (1, 0, 0) adds a velocity of (2, 2, 0). VelocityChange leaves the body's
// mass out of it.
void ProductManager::addForce(Product& product, const engine::Vec3& direction) {
  if (auto* body = product.GetRigidBody())
    body->addForce({CoeAddForce * direction.x, CoeAddForce * fixedYElement, CoeAddForce * direction.z},
                   engine::ForceMode::VelocityChange);
}

void ProductManager::CreateProduct(Product::ProductType productType, const engine::Transform& mouthTran,
                                   const engine::Vec3& direction) {
  // The sound plays even when the pool gives no coin.
  SoundManager::Instance().PlaySe(SE::KirariNormal);
  Product* product = createProduct(productType, false, false);
  if (!product) return;
  // GetTran is filled by the coin's Init, so the coin can be placed only after createProduct has
  // run it.
  product->GetTran()->setPosition(mouthTran.position());
  addForce(*product, direction);
}

void ProductManager::CreateSmallProduct(const engine::Transform& mouthTran, const engine::Vec3& direction) {
  SoundManager::Instance().PlaySe(SE::KirariSmall);
  ProductSmall* small = createSmallProduct(false);
  if (!small) return;
  small->GetTran()->setPosition(mouthTran.position());
  addForce(*small, direction);
}

void ProductManager::putAtRandom(Product& product) {
  auto& random = RandomManager::Instance();
  const float x = random.FloatRandomRange(-ScatterRange, ScatterRange);
  const float z = random.FloatRandomRange(-ScatterRange, ScatterRange);
  // ScatterHeight is only the starting height; the point that counts is the one OntoField returns.
  product.GetTran()->setPosition(FieldArea::OntoField({x, ScatterHeight, z}));
}

void ProductManager::RandomPut(const std::vector<Product::ProductType>& population) {
  const auto scatter = ScatterTable::Products(Common::PlayerLoginDateTimeManager::Instance().MinsFromLastLogin());
  auto& random = RandomManager::Instance();
  // Each round gives every listed penguin one coin of its own colour: 2 rounds for 3 penguins ask
  // the pool for 6 coins. A coin the pool can't give is skipped and the rest go on.
  for (int round = 0; round < scatter.coinsPerPenguin; ++round)
    for (auto type : population)
      if (Product* p = createProduct(type, true, true)) putAtRandom(*p);
  // The extra coins take the colour of a penguin picked at random: with no penguin there is none to take.
  if (scatter.extraCoins && !population.empty()) {
    const int extra = random.IntRandomRange(0, ScatterTable::ExtraCoinsUpTo);
    for (int i = 0; i < extra; ++i) {
      // The pick indexes the list unchecked, so the draw must stay below its size. It is made anew
      // for each extra coin, so their colours can differ.
      const auto pick = static_cast<std::size_t>(random.IntRandomRange(0, static_cast<int>(population.size())));
      if (Product* p = createProduct(population[pick], true, true)) putAtRandom(*p);
    }
  }
  for (int i = 0; i < scatter.smallCoins; ++i)
    if (ProductSmall* s = createSmallProduct(true)) putAtRandom(*s);
}

void ProductManager::playCoinGet(const engine::Vec3& position) { FieldLook::ShowAndPlay(psCoinGet.get(), &position); }

void ProductManager::getProduct(Product::ProductType type, bool isFixedType, engine::Vec3 position) {
  SoundManager::Instance().PlaySe(SE::Pin);
  playCoinGet(position);
  const int value = Product::CoinValue(type, isFixedType);
  addNormalCoin(value);
  if (cbGetValue) cbGetValue(value, position);
}

void ProductManager::getSmallProduct(engine::Vec3 position) {
  SoundManager::Instance().PlaySe(SE::Pin);
  playCoinGet(position);
  currSmallProductGetCnt += 1;
  // The count goes 1, 2, and the third small coin brings it to 3, above 2, which resets it and
  // pays one normal coin. The count lives in this object and isn't part of the balance.
  if (currSmallProductGetCnt > SmallProduct_Rate - 1) {
    currSmallProductGetCnt = 0;
    addNormalCoin(1);
    if (cbGetValue) cbGetValue(1, position);
  }
}

void ProductManager::stopSaveWait() {
  if (saveWaitRoutine) saveWaitRoutine.stop();
  isRunningSaveWaitRoutine = false;
}

void ProductManager::addNormalCoin(int count) {
  Common::MoneyManager::Instance().AddNormalMoney(count, false);
  // Of the coin values only a dropped Purple (5) or Yellow (6) gets here. The pending wait is
  // stopped first, because this write already covers the coins it was waiting to save.
  if (count > 4) {
    stopSaveWait();
    MoneyWrite::WriteNormalBalance();
  } else if (isRunningSaveWaitRoutine) {
    // The cap keeps the wait from growing past its full length: with 30 frames left a pick-up
    // makes it 40, with 55 left it makes it 60, not 65.
    saveRemainFrameCount = std::min(saveRemainFrameCount + saveStretchFrames, saveRemainFrameCountMax);
  } else {
    isRunningSaveWaitRoutine = true;
    // The count is set before the routine starts, since corSaveWait would write at once if it
    // found zero.
    saveRemainFrameCount = saveRemainFrameCountMax;
    saveWaitRoutine = startRoutine(corSaveWait());
  }
}

engine::Routine ProductManager::corSaveWait() {
  // The count is read afresh each frame, which is how addNormalCoin can lengthen a wait already
  // under way.
  while (saveRemainFrameCount > 0) {
    co_await engine::nextFrame();
    --saveRemainFrameCount;
  }
  MoneyWrite::WriteNormalBalance();
  isRunningSaveWaitRoutine = false;
}

// If the flag stayed set after the wait had stopped, later small pick-ups would only stretch a
// countdown that no longer runs, and no write would follow from them. Once it is cleared, the next
// one starts a full wait.
void ProductManager::OnDisable() {
  // Hiding the manager stops the wait; the coins stay set in the store for its next write.
  isRunningSaveWaitRoutine = false;
}

}  // namespace HomeScene
