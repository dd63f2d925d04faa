#include "framework/eggcode/EggCode.h"

#include "framework/eggcode/SimpleHash.h"
#include "framework/eggcode/SimpleObfuscaterPenguin.h"

namespace CommonMorvel {

std::string EggCode::Build(std::string_view json) {
  return SimpleHash::GetHashMD5(json) + "," + Common::SimpleObfuscaterPenguin::Obfuscate(json);
}

EggCode::Reading EggCode::Read(std::string_view code) {
  Reading r;
  r.hash = std::string(code.substr(0, code.find(',')));
  const std::string marker = r.hash + ",";
  // One pass over the code: erasing each occurrence in place costs the length of the code every time, which
  // a long pasted text full of short markers turns into a stall (0.4 s at 256 KiB, minutes at megabytes).
  r.body.reserve(code.size());
  std::size_t from = 0;
  for (auto at = code.find(marker); at != std::string_view::npos; at = code.find(marker, from)) {
    r.body.append(code.substr(from, at - from));
    from = at + marker.size();
  }
  r.body.append(code.substr(from));
  r.json = Common::SimpleObfuscaterPenguin::Restore(r.body);
  r.intact = !r.hash.empty() && SimpleHash::GetHashMD5(r.json) == r.hash;
  return r;
}

}  // namespace CommonMorvel
