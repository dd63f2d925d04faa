#pragma once

namespace engine {
class Transform;
}

namespace SDKManagerBrellix {

class TransformExtensions {
 public:
  // Sets the local y position, keeping x and z.
  static void SetLocalPositionY(engine::Transform& transform, float y);
};

}  // namespace SDKManagerBrellix
