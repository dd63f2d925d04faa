#pragma once
// Penguins on their own: a root with a collision object and a body carrying the behaviour, set up the
// way the colony sets them up, on a headless world with a scripted clock and a seeded random source.
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "home/HomeSetting.h"
#include "simulation/behavior/PenguinBehavior.h"
#include "simulation/penguin/PenguinCollision.h"
#include "simulation/world/OneDayTimeManager.h"
#include "tests/simulation/SimFixture.h"

namespace waddle::test {

class BehaviourFixture : public SimFixture {
 protected:
  using Behavior = HomeScene::PenguinBehavior;
  using BT = HomeScene::PenguinBehavior::BehaviorType;
  using PooledObjType = CommonMorvel::PooledObjType;

  void SetUp() override {
    SimFixture::SetUp();
    OneDayTimeManager::ResetInstance();
  }

  struct Pen {
    engine::SceneObject* root = nullptr;
    HomeScene::PenguinCollision* collision = nullptr;
    Behavior* behavior = nullptr;
  };

  // A penguin at `at`; `mealAgoMinutes` above 15 makes it hungry (it starts with an empty stomach).
  Pen penguin(int id, const engine::Vec3& at, PooledObjType form = PooledObjType::Penguin03,
              double mealAgoMinutes = 60, int likeId = -1) {
    auto& root = engine::SceneObject::create("Pen" + std::to_string(id));
    root.setTag(HomeScene::HomeSetting::TagPenguin);
    root.setLayer(HomeScene::HomeSetting::ObjectLayer::Penguin);
    root.transform().setPosition(at);
    auto& body = engine::SceneObject::create("Body", &root.transform());
    Pen p;
    p.root = &root;
    p.collision = &root.addComponent<HomeScene::PenguinCollision>();
    p.behavior = &body.addComponent<Behavior>();
    initBehavior(p, id, form, mealAgoMinutes, likeId);
    return p;
  }

  void initBehavior(Pen& p, int id, PooledObjType form, double mealAgoMinutes, int likeId = -1) {
    auto& tm = CommonMorvel::TimeManager::Instance();
    Behavior::Param param(id, HomeScene::ProductType::Blue, tm.Now().AddMinutes(-mealAgoMinutes), likeId, -1, true, -1);
    p.behavior->Init(p.root->transform(), nullptr, nullptr, engine::Quat(1, 0, 0, 0), nullptr, p.collision, {},
                     [this](const Behavior::Param& saved) { savedParams.push_back(saved); }, form, param);
    p.collision->Init(*p.behavior);
  }

  // A meal lying on the field.
  static engine::SceneObject& meal(const engine::Vec3& at) {
    auto& o = engine::SceneObject::create("Meal");
    o.setTag(HomeScene::HomeSetting::TagMeal);
    o.setLayer(HomeScene::HomeSetting::ObjectLayer::Meal);
    o.transform().setPosition(at);
    o.addComponent<engine::BoxCollider>(engine::Vec3(0.5f, 0.5f, 0.5f));
    return o;
  }

  // The physics contact of a penguin with another object, as the collision object receives it.
  static void touch(Pen& p, engine::SceneObject& other) {
    engine::Collision c;
    c.object = &other;
    p.collision->OnCollisionEnter(c);
  }

  static float radius(const Pen& p) {
    engine::Vec3 v = p.root->transform().position();
    v.y = 0;
    return glm::length(v);
  }

  std::vector<Behavior::Param> savedParams;
};

}  // namespace waddle::test
