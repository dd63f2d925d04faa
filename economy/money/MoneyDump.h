#pragma once

namespace Common {

// The state dump's "money" member: the two balances as the game holds them.
struct MoneyDump {
  static void Register();
};

}  // namespace Common
