/*
 * Holds compile-time constants, which need no instance and no set-up, and one function that reads
 * the clock.
 */
#pragma once
#include <cstdint>

namespace HomeScene {

// Constants the home scene's parts share.
struct HomeSetting {
  // The ground's floor is created with this tag, and a double tap that meets it first counts as a
  // tap on the field.
  static constexpr const char* TagBottomPlane = "BottomPlane";
  static constexpr const char* TagField = "Field";
  static constexpr const char* TagMeal = "Meal";
  static constexpr const char* TagPenguin = "Penguin";
  static constexpr const char* TagProduct = "Product";
  static constexpr const char* TagFurniture = "Furniture";
  static constexpr const char* TagObjectGather = "ObjectGather";

  // The ground is built with this radius. HomeViewFraming::FramedRadius repeats the 19 as its own
  // literal, so a change here must be made there too.
  static constexpr float RadiusGround = 19.0f;

  static constexpr int FirstNormalMoney = 180;
  static constexpr int FirstRareMoney = 0;
  static constexpr int FixPenCount = 5;
  static constexpr int FixNormalCoinCount = 20;

  static constexpr int ProductCoin_Blue = 3;
  static constexpr int ProductCoin_Red = 4;
  static constexpr int ProductCoin_Purple = 5;
  static constexpr int ProductCoin_Yellow = 6;
  static constexpr int FixedProductCoin_Blue = 1;
  static constexpr int FixedProductCoin_Red = 2;
  static constexpr int FixedProductCoin_Purple = 2;
  static constexpr int FixedProductCoin_Yellow = 3;
  static constexpr int SmallProduct_Rate = 3;
  // HomeUI compares the coins strictly with this: 51 coins show the meal's price label, 50 hide
  // it.
  static constexpr int FixNormalCoinMealCost = 50;

  static constexpr int Min15 = 15;
  static constexpr int Min30 = 30;
  static constexpr int Min60 = 60;
  // 24 hours of 60 minutes, written out rather than derived from HourADay.
  static constexpr int MinADay = 1440;
  static constexpr int HourADay = 24;
  static constexpr int Day7 = 7;
  static constexpr float SecsPerMin = 60.0f;
  static constexpr float PenFormCheckInterval = 3.0f;

  static constexpr int PenNameLimit = 6;
  static constexpr int PenNameLimitEn = 10;
  // Whole days that GetNotifyAt adds to the current time.
  static constexpr int NotifyDay = 3;
  static constexpr int LoginCountInviteNotify = 6;

  // The home scene's physics layers.
  struct ObjectLayer {
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int Penguin = 8;
    static constexpr int Meal = 9;
    static constexpr int Furniture = 10;
    static constexpr int DeadPen = 13;
    static constexpr int Attractor = 14;
  };

  // Now plus NotifyDay days, as a Unix time.
  static std::uint32_t GetNotifyAt();
};

}  // namespace HomeScene
