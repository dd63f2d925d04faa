#pragma once

namespace engine {
class SceneObject;
}

namespace CommonMorvel {

// A companion on the same object as an InfiniteScroll: told once the scroll has measured its rows and
// each time a row is given an item.
class IInfiniteScrollSetup {
 public:
  virtual ~IInfiniteScrollSetup() = default;
  virtual void OnPostSetupNodes() = 0;
  virtual void OnUpdateNode(int itemIndex, engine::SceneObject& obj) = 0;
};

}  // namespace CommonMorvel
