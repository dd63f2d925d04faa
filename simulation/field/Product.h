#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "simulation/data/ProductType.h"

namespace engine {
class MeshRenderer;
class RigidBody;
class Texture;
}  // namespace engine

namespace HomeScene {

// A coin on the field (tag "Product"), dropped by a penguin or scattered at start. Tapping it collects it
// and pays its value through the callback; one scattered at start (the fixed kind) is worth less.
class Product : public engine::Component {
 public:
  // The colour, as the genome holds it.
  using ProductType = HomeScene::ProductType;

  // Normal coins paid for one coin of the type; `isFixedType`: scattered at start.
  static int CoinValue(ProductType type, bool isFixedType);

  using GetCallback = std::function<void(ProductType, bool, engine::Vec3)>;

  void Init(ProductType productType, bool isFixedType, GetCallback cbGet, bool isFadeAppear);
  virtual void Touched();
  // "_MainTex" for this coin only; the shared material stays as it is.
  void ChangeMatTexture(std::shared_ptr<engine::Texture> tex);

  engine::Transform* GetTran() const { return mTran; }
  engine::RigidBody* GetRigidBody() const { return rigidBody.get(); }
  engine::MeshRenderer* Renderer() const { return mRen.get(); }
  ProductType Type() const { return myType; }
  bool IsFixedType() const { return isFixedType; }
  bool IsFadeAppearing() const { return isFadeAppearing; }

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnDisable() override;

  static constexpr const char* FadingWarning = "フェーディング中なので処理をリターンしました。";

 protected:
  void setUp(bool isFadeAppear);

  engine::Ref<engine::MeshRenderer> mRen;
  ProductType myType = ProductType::Blue;
  engine::Transform* mTran = nullptr;
  engine::Ref<engine::RigidBody> rigidBody;
  GetCallback cbGet;
  bool isFixedType = false;
  bool isFadeAppearing = false;
  engine::RoutineHandle fadeRoutine;
};

// A small coin: three of them pay one normal coin. It has no kind and no fade check on collection.
class ProductSmall : public Product {
 public:
  using SmallGetCallback = std::function<void(engine::Vec3)>;

  void Init(SmallGetCallback cbGet, bool isFadeAppear);
  void Touched() override;

 private:
  SmallGetCallback cbGetSmall;
};

}  // namespace HomeScene
