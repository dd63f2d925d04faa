#pragma once
// The colony from the command line: `--export-code` prints the egg code of the colony in the data dir;
// `--import-code FILE` checks a code exactly as the screen does and prints what it holds, and with `--yes`
// stores it as the screen's confirmation would.
#include <iosfwd>

namespace engine {
struct AppOptions;
}

namespace EggTransferScene {

class EggTransferCommandLine {
 public:
  // The exit status: 0 done, 1 failure, 6 a refused code.
  static int Run(const engine::AppOptions& options);
  static int Run(const engine::AppOptions& options, std::istream& standardInput, std::ostream& out,
                 std::ostream& err);
};

}  // namespace EggTransferScene
