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
  r.body = std::string(code);
  for (auto at = r.body.find(marker); at != std::string::npos; at = r.body.find(marker, at))
    r.body.erase(at, marker.size());
  r.json = Common::SimpleObfuscaterPenguin::Restore(r.body);
  r.intact = !r.hash.empty() && SimpleHash::GetHashMD5(r.json) == r.hash;
  return r;
}

}  // namespace CommonMorvel
