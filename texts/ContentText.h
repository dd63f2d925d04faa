#pragma once
#include "texts/ExportUIText.h"
#include "texts/ImportUIText.h"
#include "texts/SelectUIText.h"
#include "texts/StableUIText.h"

namespace IngameText {

class TextFields;

// The panels of the egg transfer screen.
class ContentText {
 public:
  StableUIText StableUI;
  SelectUIText SelectUI;
  ExportUIText ExportUI;
  ImportUIText ImportUI;

  // Names each field by its key in the text files.
  void Visit(TextFields& fields);
};

}  // namespace IngameText
