/*
 * Exports the saved colony as an egg code, or imports one, from the command line. Run silences the
 * console log and picks the job; each job writes its answer to `out` and its failures to `err`,
 * and returns an App exit code. An import reads a limited amount of text, decodes it, lists the
 * penguins and stores them only with --yes, so without it the run is a preview. The overload
 * taking streams does the work, and the other passes it the standard ones.
 */
#include "scenes/eggtransfer/EggTransferCommandLine.h"

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/PrefsStore.h"
#include "framework/save/SaveKeyDefine.h"
#include "scenes/eggtransfer/TransferCodeReader.h"
#include "scenes/eggtransfer/TransferImport.h"

namespace EggTransferScene {

namespace {

using CommonMorvel::SaveKeyDefine;

// At most one byte more than a code may have: enough to know it is too long, without reading the rest.
std::optional<std::string> readCodeText(std::istream& in) {
  // If the limit were 10, a text of 50 bytes would come back as 11.
  std::string text(TransferCodeReader::MaxCodeBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Only bad() counts as a failure. An input shorter than the buffer sets the eof and fail bits,
  // which is the usual case here.
  if (in.bad()) return std::nullopt;
  // Cut to what was really read, or the text would end in the zero bytes it was filled with.
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

// The saved colony, or nothing (with the reason) when it cannot be read.
std::optional<HomeScene::PopulationData> savedColony(std::string& error) {
  const engine::PrefValue* stored = engine::PrefsStore::current().find(SaveKeyDefine::KEY_POPULATION);
  // No saved colony is not an error: like an empty text below, it counts as a colony without
  // penguins, and the export still gives a code.
  if (!stored) return HomeScene::PopulationData{};
  const auto* text = std::get_if<std::string>(stored);
  if (!text) {
    error = "it is not a text";
    return std::nullopt;
  }
  if (text->empty()) return HomeScene::PopulationData{};
  return HomeScene::PopulationData::FromJsonText(*text, error);
}

int exportCode(std::ostream& out, std::ostream& err) {
  std::string error;
  auto colony = savedColony(error);
  if (!colony) {
    // The reason goes to `err` and nothing to `out`, so a redirected output never holds a message
    // in place of a code.
    err << "waddle: the colony in " << engine::DataDir::path().string() << " cannot be read (" << error
        << "); nothing was exported\n";
    return engine::App::kFailure;
  }
  out << TransferImport::getExportCode(*colony) << "\n";
  return engine::App::kOk;
}

std::string sexOf(bool isMale) { return isMale ? "male" : "female"; }

void printColony(const TransferData::PopulationData& data, std::ostream& out) {
  // One penguin gives "1 penguin:", none gives "0 penguins." with a full stop, as no list follows.
  out << "The code holds " << data.PenguinDatas.size() << (data.PenguinDatas.size() == 1 ? " penguin" : " penguins")
      << (data.PenguinDatas.empty() ? "." : ":") << "\n";
  // The `replace` handler puts a replacement character where a name is not valid UTF-8; the
  // default one would throw and end the listing.
  for (const auto& p : data.PenguinDatas)
    // Quoted and escaped as JSON, so that whatever a name holds shows as what it is.
    out << "  id " << p.Id << "  " << nlohmann::json(p.Name).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
        << "  " << sexOf(p.IsMale) << "\n";
}

int importCode(const engine::AppOptions& options, std::istream& standardInput, std::ostream& out, std::ostream& err) {
  // Run has checked that the option is set; dereferencing it unset would be undefined.
  const std::string& file = *options.importCode;
  std::optional<std::string> text;
  if (file == "-") {
    text = readCodeText(standardInput);
  } else {
    // Binary, so that line ends are not translated on Windows. If the file does not open, `text`
    // stays unset and shares the error below.
    std::ifstream in(file, std::ios::binary);
    if (in) text = readCodeText(in);
  }
  if (!text) {
    err << "waddle: cannot read the egg code from " << (file == "-" ? "standard input" : "\"" + file + "\"") << "\n";
    return engine::App::kFailure;
  }
  auto reading = TransferCodeReader::Read(*text, false);
  // `reading.data` is dereferenced from here on, so a reading with an error has to leave first.
  if (reading.error != TransferCodeReader::Error::None) {
    err << "waddle: " << TransferCodeReader::ErrorLine(reading.error) << " (" << reading.reason
        << "); nothing was stored\n";
    return engine::App::kRefusedEggCode;
  }
  printColony(*reading.data, out);
  const std::string dir = engine::DataDir::path().string();
  if (!options.yes) {
    out << "Nothing was stored. With --yes these penguins replace the colony in " << dir << ", as eggs.\n";
    return engine::App::kOk;
  }
  // A returned value is the reason for the failure; an empty one means the colony was stored.
  if (auto failed = TransferImport::StoreImportedColony(TransferImport::ToPopulationData(*reading.data))) {
    err << "waddle: the colony could not be stored in " << dir << ": " << *failed << "\n";
    return engine::App::kFailure;
  }
  out << "Stored " << reading.data->PenguinDatas.size() << " as eggs in " << dir
      << "; they hatch when the game starts next.\n";
  return engine::App::kOk;
}

}  // namespace

int EggTransferCommandLine::Run(const engine::AppOptions& options) { return Run(options, std::cin, std::cout, std::cerr); }

int EggTransferCommandLine::Run(const engine::AppOptions& options, std::istream& standardInput, std::ostream& out,
                                std::ostream& err) {
  // Standard output carries the job's answer; the game's debug log stays out of the way.
  engine::Log::setConsole(false);
  // Export wins if both options are set, and the import is then not run. With neither, nothing is
  // done and the result is kOk.
  if (options.exportCode) return exportCode(out, err);
  if (options.importCode) return importCode(options, standardInput, out, err);
  return engine::App::kOk;
}

}  // namespace EggTransferScene
