/*
 * Registers the enum names with their numbers for the interface texts and turns an enum value into
 * its string-table id. A new text needs a matching entry in the enum, in this registration and in
 * the switch.
 */
#include "game/defs/LocalizeConsts.h"

#include "platform/core/Registry.h"

// The numbers repeat those of the enum; 7 is unassigned, so the last entry is 8.
KZ_ENUM(LocalizeTextEnums, {{"startText", 0},
                            {"commonPrivacyPoricyText", 1},
                            {"commonItemGetText", 2},
                            {"nextworkErrorText", 3},
                            {"commonItemFullText", 4},
                            {"commonItemLockText", 5},
                            {"commonRecommendText", 6},
                            {"adwErrorText", 8}});

std::optional<std::string> LocalizeTextConsts::TextId(LocalizeTextEnums value) {
  switch (value) {
    case LocalizeTextEnums::startText: return startText;
    case LocalizeTextEnums::commonPrivacyPoricyText: return commonPrivacyPoricyText;
    case LocalizeTextEnums::commonItemGetText: return commonItemGetText;
    case LocalizeTextEnums::nextworkErrorText: return nextworkErrorText;
    case LocalizeTextEnums::commonItemFullText: return commonItemFullText;
    case LocalizeTextEnums::commonItemLockText: return commonItemLockText;
    case LocalizeTextEnums::commonRecommendText: return commonRecommendText;
    case LocalizeTextEnums::adwErrorText: return adwErrorText;
  }
  // Reached only by a number cast to the enum that no case covers, such as 7.
  return std::nullopt;
}
