#pragma once

namespace HomeScene {

// What accrues on the field while the app is closed, by whole minutes away.
struct ScatterTable {
  struct ProductScatter {
    int coinsPerPenguin = 0;  // each in that penguin's colour
    bool extraCoins = false;  // 0 to 2 coins in the colours of penguins picked at random
    int smallCoins = 0;
  };
  static constexpr int ExtraCoinsUpTo = 3;  // exclusive

  static ProductScatter Products(int minutesAway) {
    if (minutesAway < 16) return {};
    if (minutesAway < 60) return {0, true, 10};
    if (minutesAway < 1440) return {1, false, 20};
    return {2, false, 30};
  }
  // Droppings per penguin.
  static int UnchiPerPenguin(int minutesAway) {
    if (minutesAway < 15) return 0;
    if (minutesAway < 60) return 1;
    if (minutesAway < 1440) return 2;
    return 3;
  }
};

}  // namespace HomeScene
