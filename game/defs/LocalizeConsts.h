#pragma once
// Languages, their image folders and the string tables. Index i of LocalizeTypeConsts belongs to
// index i of LocalizePathConsts.
#include <array>
#include <optional>
#include <string>

class LocalizeTypeConsts {
 public:
  static constexpr const char* JA = "Japanese";
  static constexpr const char* EN = "English";
  static constexpr const char* ZHCN = "SChinese";
  static constexpr const char* ZHTW = "TChinese";
  static constexpr std::array<const char*, 4> List = {JA, EN, ZHCN, ZHTW};
};

class LocalizePathConsts {
 public:
  static constexpr const char* JA = "Ja";
  static constexpr const char* EN = "En";
  static constexpr const char* ZHCN = "ZhCN";
  static constexpr const char* ZHTW = "ZhTW";
  static constexpr std::array<const char*, 4> List = {JA, EN, ZHCN, ZHTW};
};

// Text assets holding the tables: JSON objects of id -> text.
class LocalizeTablePathConsts {
 public:
  static constexpr const char* JA = "ScriptableObjects/loc_Ja";
  static constexpr const char* EN = "ScriptableObjects/loc_En";
  static constexpr const char* ZHCN = "ScriptableObjects/loc_ZhCN";
  static constexpr const char* ZHTW = "ScriptableObjects/loc_ZhTW";
};

// The fixed text ids of the common interface. TextManager picks one by LocalizeTextEnums.
enum class LocalizeTextEnums {
  startText = 0,
  commonPrivacyPoricyText = 1,
  commonItemGetText = 2,
  nextworkErrorText = 3,
  commonItemFullText = 4,
  commonItemLockText = 5,
  commonRecommendText = 6,
  adwErrorText = 8,
};

class LocalizeTextConsts {
 public:
  static constexpr const char* startText = "START_TEXT";
  static constexpr const char* commonPrivacyPoricyText = "COMMON_PRIVACY";
  static constexpr const char* commonItemGetText = "COMMON_ITEM_GET_TEXT";
  static constexpr const char* nextworkErrorText = "NETWORK_ERROR_TEXT";
  static constexpr const char* commonItemFullText = "COMMON_ITEM_FULL_TEXT";
  static constexpr const char* commonItemLockText = "COMMPN_ITEM_LOCK_TEXT";
  static constexpr const char* commonRecommendText = "COMMON_RECOMMEND_TEXT";
  static constexpr const char* adwErrorText = "COMMON_ADW_ERROR_TEXT";

  // The id a LocalizeTextEnums value selects; none for a value outside the table.
  static std::optional<std::string> TextId(LocalizeTextEnums value);
  // Every id of the table, in enumeration order.
  static constexpr std::array<const char*, 8> All = {startText,          commonPrivacyPoricyText, commonItemGetText,
                                                     nextworkErrorText,  commonItemFullText,      commonItemLockText,
                                                     commonRecommendText, adwErrorText};
};
