#pragma once

namespace CommonMorvel {

// The dump member "language": {"stored": the integer under "key_setting_language", null when there is
// none (or it is not an integer); "current": the language of the texts in use; "file": their resource
// path}. Before the texts are first made, current and file are null: the dump never makes them itself,
// since that would log lines after the dump's log was taken.
struct LanguageDump {
  static void Register();
};

}  // namespace CommonMorvel
