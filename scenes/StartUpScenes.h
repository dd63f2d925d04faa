#pragma once

namespace StartUpScenes {

// The builders of the logo, language selection, policy, tutorial and credit scenes.
void Register();

}  // namespace StartUpScenes
