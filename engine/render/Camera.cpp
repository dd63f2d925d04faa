/*
 * Turns a camera's pose, lens and viewport into matrices, and converts points between world,
 * viewport and screen space. World points go through the view and projection matrices to viewport
 * fractions, then to pixels; the way back is computed directly from the field of view. Both
 * directions rely on the same pixel rectangle, derived from the viewport and the current target
 * size. Enabling a camera puts it in its world's list, which the static lookups search, and
 * disabling takes it out.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Camera* Camera::main() {
  auto* rw = RenderWorld::find(World::current());
  if (!rw) return nullptr;
  for (Camera* c : rw->cameras.items())
    if (c->object().compareTag("MainCamera")) return c;
  // Reached only when no listed camera has the tag. A tagged camera wins even if it draws into a
  // texture; this second pass skips such cameras.
  for (Camera* c : rw->cameras.items())
    if (!c->targetTexture()) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  auto* rw = RenderWorld::find(World::current());
  return rw ? drawOrder(*rw) : std::vector<Camera*>{};
}

std::vector<Camera*> Camera::drawOrder(const RenderWorld& rw) {
  std::vector<Camera*> out = rw.cameras.items();
  // Sorts a copy, so the world's list keeps its order. Texture cameras go first whatever their
  // depth: one at depth 5 precedes a screen camera at depth -1. The stable sort leaves equal
  // depths in list order.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    bool ta = a->targetTexture() != nullptr, tb = b->targetTexture() != nullptr;
    if (ta != tb) return ta;
    return a->depth() < b->depth();
  });
  return out;
}

void Camera::setClipPlanes(float nearClip, float farClip) {
  // The near plane must stay above zero for the perspective division, and the far plane is clamped
  // against the corrected near value, so this order matters: (0, 0) gives about 0.0001 and
  // 0.0001001.
  near_ = std::max(1e-4f, nearClip);
  far_ = std::max(near_ * 1.001f, farClip);
}

int Camera::targetWidth() const { return target_ ? target_->width() : RenderSystem::screenWidth(); }
int Camera::targetHeight() const { return target_ ? target_->height() : RenderSystem::screenHeight(); }
// Rounds to the nearest pixel: half of 801 is 400.5, which gives 401. The minimum of 1 keeps
// aspect() and the screen conversions from dividing by zero.
int Camera::pixelWidth() const { return std::max(1, static_cast<int>(static_cast<float>(targetWidth()) * rect_.width + 0.5f)); }
int Camera::pixelHeight() const {
  return std::max(1, static_cast<int>(static_cast<float>(targetHeight()) * rect_.height + 0.5f));
}
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Mat4 Camera::viewMatrix() const {
  // The camera's pose without scale; its local axes are the view axes (x right, y up, z forward).
  const Transform& t = transform();
  Mat4 pose = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(pose);
}

Mat4 Camera::projectionMatrix() const {
  // Left-handed: looking along +z with x to the right, which keeps screen x on world x.
  return glm::perspectiveLH_NO(glm::radians(fov_), aspect(), near_, far_);
}

Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
  Vec4 clip = viewProjectionMatrix() * Vec4(world, 1.0f);
  Vec3 view = Vec3(viewMatrix() * Vec4(world, 1.0f));
  // Only a w close to zero is replaced, to keep the division finite. A negative w stays, so points
  // behind the camera come out mirrored in x and y; callers have to check the returned z.
  float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
  Vec3 v = worldToViewportPoint(world);
  const float ox = rect_.x * static_cast<float>(targetWidth()), oy = rect_.y * static_cast<float>(targetHeight());
  return {ox + v.x * static_cast<float>(pixelWidth()), oy + v.y * static_cast<float>(pixelHeight()), v.z};
}

std::optional<Vec2> Camera::mainScreenPoint(const Vec3& world) {
  const Camera* camera = main();
  if (!camera) return std::nullopt;
  const Vec3 s = camera->worldToScreenPoint(world);
  const float ox = camera->rect_.x * static_cast<float>(camera->targetWidth());
  const float oy = camera->rect_.y * static_cast<float>(camera->targetHeight());
  // Written as a negation so that a NaN depth is rejected too. The left and bottom edges count as
  // inside, the right and top ones do not: an 800 pixel wide view at 0 accepts x from 0 up to, but
  // not including, 800.
  if (!(s.z > 0) || s.x < ox || s.y < oy || s.x >= ox + static_cast<float>(camera->pixelWidth()) ||
      s.y >= oy + static_cast<float>(camera->pixelHeight()))
    return std::nullopt;
  return Vec2(s.x, s.y);
}

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const {
  const float ox = rect_.x * static_cast<float>(targetWidth()), oy = rect_.y * static_cast<float>(targetHeight());
  float nx = (screen.x - ox) / static_cast<float>(pixelWidth()) * 2.0f - 1.0f;
  float ny = (screen.y - oy) / static_cast<float>(pixelHeight()) * 2.0f - 1.0f;
  float tanHalf = std::tan(glm::radians(fov_) * 0.5f);
  // Undoes the projection: at depth z the view reaches z * tanHalf up and down, and aspect() times
  // that sideways. With a 60 degree field of view and z = 10, the top edge lies about 5.77 above
  // the axis.
  Vec3 view{nx * screen.z * tanHalf * aspect(), ny * screen.z * tanHalf, screen.z};
  const Transform& t = transform();
  return t.position() + t.rotation() * view;
}

Ray Camera::screenPointToRay(const Vec2& screen) const {
  // Two points on the same line of sight, one unit apart in depth, give the direction. Using near_
  // + 1 instead of the far plane keeps the result independent of the far distance.
  Vec3 nearPoint = screenToWorldPoint({screen.x, screen.y, near_});
  Vec3 farPoint = screenToWorldPoint({screen.x, screen.y, near_ + 1.0f});
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

int Camera::addPostRender(PostRender fn) {
  // Ids count up and are not reused after a removal, so an old id cannot remove a later callback.
  int id = nextPostRender_++;
  postRender_.emplace_back(id, std::move(fn));
  return id;
}

void Camera::removePostRender(int id) {
  postRender_.erase(std::remove_if(postRender_.begin(), postRender_.end(), [id](auto& p) { return p.first == id; }),
                    postRender_.end());
}

void Camera::runPostRender() {
  // Runs over a copy because a callback may add or remove entries. One added during the run waits
  // for the next; one removed during it is still called this time.
  auto list = postRender_;
  for (auto& [id, fn] : list) fn(*this);
}

void Camera::OnEnable() { entry_.join(RenderWorld::of(object().world()).cameras, this); }
void Camera::OnDisable() { entry_.leave(); }

}  // namespace engine
