#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/pool/PoolManager.h"
#include "framework/scene/SingletonComponent.h"
#include "simulation/field/Product.h"

namespace engine {
class Mesh;
class ParticleBurst;
class Texture;
}  // namespace engine

namespace HomeScene {

// Makes the coins that penguins drop and that accrue while the app is closed, pays for the ones the
// player collects and batches the writes of the normal balance: a pick-up of more than 4 coins is written
// at once, smaller ones 60 frames after the first, stretched by 10 frames for each further pick-up.
class ProductManager : public CommonMorvel::SingletonComponent<ProductManager> {
 public:
  static constexpr float CoeAddForce = 2.0f;
  static constexpr int saveRemainFrameCountMax = 60;
  static constexpr int saveStretchFrames = 10;
  static constexpr int SmallProduct_Rate = 3;
  static constexpr float ScatterRange = 14.0f;
  static constexpr float ScatterHeight = 0.1f;

  // Set in the scene.
  engine::Ref<CommonMorvel::PoolManager> poolMan;
  // Per ProductType value: the coin's look (a mesh with its colour and mark) and an optional texture.
  std::vector<std::shared_ptr<engine::Mesh>> productMeshes;
  std::vector<std::shared_ptr<engine::Texture>> productTexs;
  // Small coin looks, one picked at random per small coin.
  std::vector<std::shared_ptr<engine::Mesh>> productSmallMeshes;
  std::vector<std::shared_ptr<engine::Texture>> productSmallTexs;
  engine::Ref<engine::ParticleBurst> psCoinGet;
  float fixedYElement = 1.0f;
  // Told what a collection paid and where the coin lay (the home shows the value rising from there); a
  // small coin that completes no payment tells nothing.
  std::function<void(int value, engine::Vec3 position)> cbGetValue;

  void Init();
  void CreateProduct(Product::ProductType productType, const engine::Transform& mouthTran,
                     const engine::Vec3& direction);
  void CreateSmallProduct(const engine::Transform& mouthTran, const engine::Vec3& direction);
  // The coins of the time away, for the colony's penguins (eggs included) given by their coin colours
  // in list order.
  void RandomPut(const std::vector<Product::ProductType>& population);

  bool IsRunningSaveWaitRoutine() const { return isRunningSaveWaitRoutine; }
  int SaveRemainFrameCount() const { return saveRemainFrameCount; }
  int CurrSmallProductGetCnt() const { return currSmallProductGetCnt; }

  void OnDisable() override;

 private:
  Product* createProduct(Product::ProductType productType, bool isFixedType, bool isFadeAppear);
  ProductSmall* createSmallProduct(bool isFadeAppear);
  void addForce(Product& product, const engine::Vec3& direction);
  void putAtRandom(Product& product);
  void getProduct(Product::ProductType type, bool isFixedType, engine::Vec3 position);
  void getSmallProduct(engine::Vec3 position);
  void playCoinGet(const engine::Vec3& position);
  void addNormalCoin(int count);
  void stopSaveWait();
  engine::Routine corSaveWait();

  bool isRunningSaveWaitRoutine = false;
  engine::RoutineHandle saveWaitRoutine;
  int saveRemainFrameCount = 0;
  int currSmallProductGetCnt = 0;
};

}  // namespace HomeScene
