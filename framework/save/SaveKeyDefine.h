/*
 * Holds the texts under which values are kept in the preferences store, as compile-time constants
 * that can be passed straight to the key parameters of SaveManager. The class has no state. A key
 * does not tell the kind of its value: that is set by the function that writes it, and reading it
 * as another kind gives a warning and the default.
 */
#pragma once
#include <array>
#include <string_view>

namespace CommonMorvel {

// The one table of save keys. Every reader and writer uses these constants, never a literal of its own;
// the values are the keys in the store and must never change.
class SaveKeyDefine {
 public:
  // Each text is the constant's own name in small letters. Renaming a constant touches only code,
  // but with a changed text the loads find nothing and return their defaults, while the old value
  // stays in the store under the old key. Two constants with the same text would overwrite each
  // other's value.
  static constexpr std::string_view KEY_IS_DONE_SET_LANGUAGE = "key_is_done_set_language";
  static constexpr std::string_view KEY_SETTING_LANGUAGE = "key_setting_language";
  static constexpr std::string_view KEY_PLAYER_REVIEW_REWARD_GET = "key_player_review_reward_get";
  static constexpr std::string_view KEY_REVIEW_REWARD_DISPLAY_DATETIME = "key_review_reward_display_datetime";
  static constexpr std::string_view KEY_POPULATION = "key_population";
  static constexpr std::string_view KEY_POPULATION_LV_TABLE = "key_population_lv_table";
  static constexpr std::string_view KEY_ITEM_LIST = "key_item_list";
  static constexpr std::string_view KEY_NORMAL_MONEY = "key_normal_money";
  static constexpr std::string_view KEY_RARE_MONEY = "key_rare_money";
  static constexpr std::string_view KEY_REWARD_A_EXPECTED_VAL = "key_reward_a_expected_val";
  static constexpr std::string_view KEY_REWARD_S_EXPECTED_VAL = "key_reward_s_expected_val";
  static constexpr std::string_view KEY_AD_REWARD_LAST_GET_DATE = "key_ad_reward_last_get_date";
  static constexpr std::string_view KEY_AD_REWARD_GET_COUNT_ONEDAY = "key_ad_reward_get_count_oneday";
  static constexpr std::string_view KEY_PLAYER_CHECKED_SHOP = "key_player_checked_shop";
  static constexpr std::string_view KEY_PLAYER_LAST_LOGIN_DATETIME = "key_player_last_login_datetime";
  static constexpr std::string_view KEY_PLAYER_LOGIN_COUNT = "key_player_login_count";
  static constexpr std::string_view KEY_PLAYER_LOGIN_BONUS_GET_DATETIME = "key_player_login_bonus_get_datetime";
  static constexpr std::string_view KEY_PLAYER_SS_SHARE_BONUS_GET_DATETIME = "key_player_ss_share_bonus_get_datetime";
  static constexpr std::string_view KEY_PLAYER_CONFIRM_TUTORIAL = "key_player_confirm_tutorial";
  static constexpr std::string_view KEY_PLAYER_WATCH_REVIEW_DIALOG = "key_player_watch_review_dialog";
  static constexpr std::string_view KEY_PEN_NAME_LABEL_DISPLAY = "key_pen_name_label_display";
  static constexpr std::string_view KEY_POST_EFFECT = "key_post_effect";
  static constexpr std::string_view KEY_PLAYER_CHECK_MORVEL_APP = "key_player_check_morvel_app";
  // A key added after this one must also go into AllKeys, with the array size raised from 24. A
  // std::array given fewer values than its size compiles and fills the rest with empty views.
  static constexpr std::string_view KEY_PLAYER_CHECK_LOCAL_NOTIFY_PERMIT = "key_player_check_local_notify_permit";

  // Every key above, in the order declared.
  static const std::array<std::string_view, 24>& AllKeys();
};

}  // namespace CommonMorvel
