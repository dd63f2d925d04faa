#pragma once
// The base of the master tables: designers' data assets read once into a game-wide table. The asset of an
// entity class is found by the class's name without the "Entity" prefix, in the data folder: the entity
// EntityMorvelApp is the asset "Data/MorvelApp".
#include <string>
#include <string_view>

#include "framework/scene/SingletonBase.h"

namespace MasterData {

template <class T>
class MasterDataBase : public CommonMorvel::SingletonBase<T> {
 public:
  static constexpr std::string_view FolderName = "Data";
  static constexpr std::string_view EntityHeader = "Entity";

  // The resource path of an entity's asset ("EntityMorvelApp" -> "Data/MorvelApp").
  static std::string AssetPath(std::string_view entityClassName) {
    if (entityClassName.starts_with(EntityHeader)) entityClassName.remove_prefix(EntityHeader.size());
    return std::string(FolderName) + "/" + std::string(entityClassName);
  }

 protected:
  // Reads the entity's asset; the entity says what is wrong with it (and the caller logs it).
  template <class Entity>
  static auto loadDataAsset() {
    return Entity::Load(AssetPath(Entity::ClassName));
  }
};

}  // namespace MasterData
