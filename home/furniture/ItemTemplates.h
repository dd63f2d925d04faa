#pragma once
// The template objects of the catalogue's items, authored in "Data/Item/ItemTemplates":
//
//   - name: ItemBench             the name the catalogue's itemTemplate refers to
//     kind: furniture             furniture | complexFurniture | carpet | hat
//     model: Models/Item/Bench    the mesh (slot 0 takes the item's material)
//     box: {size: [3, 1.4, 1.2], center: [0, 0.7, 0]}    furniture: one of box, capsule, sphere
//     capsule: {radius: 1, height: 3, center: [0, 1.5, 0]}
//     sphere: {radius: 1.2, center: [0, 1.2, 0]}
//     boxes: [{size: [..], center: [..]}, ...]          complexFurniture
//     eraName: {position: [0, 1, 0.8], size: [1.2, 1.2]} the era-name label on the front
//     hat: {type: plane | dimentional, picture: Sprites/Item/Ribbon, height: 1.2,
//           egg: [x, y, z], child: [..], adult: [..], uprightOnEgg: true,
//           wings: [{model: Models/Item/Wing, position: [..], yaw: 180, deg: 20}]}
#include <string>
#include <vector>

namespace Equipment {

struct ItemTemplates {
  static constexpr const char* DataPath = "Data/Item/ItemTemplates";

  // Registers every template of the file with engine::Templates; the names registered. Each problem is an
  // error line naming the file and the template, and that template is left out.
  static std::vector<std::string> Register();
  static std::vector<std::string> RegisterText(const std::string& text, const std::string& source);
};

}  // namespace Equipment
