#pragma once
// The name labels' part of the home scene: the label template and the canvas they float on, their
// manager and the renaming manager, wired to the colony and the home controller.
namespace engine {
class SceneObject;
}

namespace HomeScene {

class HomeManager;
class Population;

// The template "PenNameLabel", from its layout file.
void RegisterPenNameLabelTemplate();

// Builds the canvas and adds the two managers to `managers`; the home controller gets them.
void BuildPenNameLabels(engine::SceneObject& managers, Population& population, HomeManager& home);

// The dump member "labels".
void RegisterLabelsDump();

}  // namespace HomeScene
