#pragma once
// Every key the race's screens look up in the race texts.

#include <array>
#include <string>
#include <string_view>

namespace race {

inline constexpr std::array<std::string_view, 50> kRaceTextKeys{
    "loading", "finalLap", "eliminateText", "percentSentence", "classicMode", "lastManStanding", "lastManTip1",
    "genericTip1", "genericTip2", "classicModeTip1", "use", "itemInUse", "worldRecord", "personalRecord",
    "percentile", "newPersonelRecord", "newWorldRecord",
    // The screens' own labels.
    "play", "store", "records", "noAds", "nickname", "season", "bonusLevel", "newMap", "close", "back", "hub",
    "noAdsOffer", "rateUsOffer", "rate", "searching", "time", "tapToJump", "results", "mainMenu", "tryAgain",
    "tryAgainVideo", "keepSeason", "completeSeason", "nextMatch", "shirts", "dances", "characters", "freeGold",
    "worldRecords", "breakRecord", "playAgain", "yourTime", "passSeason"};

// Replaces every occurrence of `what` in `text`.
std::string ReplaceAll(std::string text, std::string_view what, std::string_view with);

}  // namespace race
