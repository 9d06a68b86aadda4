/*
 * Cuts the list text at "*" into pieces and each piece at "," into fields, and keeps a piece only
 * when ReadRecord returns no objection. The pieces are views into the caller's text until
 * ReadRecord copies them into strings. Keys are checked strictly because the launched state is
 * later stored under them, next to the games' own values. The two delays are taken after
 * filtering, and the problems collected on the way are logged as a single line at the end.
 */
#include "shell/promotion_list.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>

#include "engine/log/log.h"
#include "engine/resources/resources.h"
#include "engine/resources/utf8.h"
#include "engine/services/device_bridge.h"
#include "engine/services/network.h"
#include "engine/services/url_opener.h"

namespace {

// Narrows the view without copying; text of nothing but white space ends up empty. The casts are
// needed because std::isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Gives at least one piece, and keeps empty ones so that field positions hold: "a,,b" becomes "a",
// "", "b". The pieces are valid only as long as the text behind them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted text, so a replacement that contains `from` is not
  // replaced again. `from` must not be empty, since an empty string matches at every position.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Compared whole and case-sensitively. A newly stored key belongs here, or a record of that name
// would share its value; the array size has to grow with it.
constexpr std::array<std::string_view, 53> kSystemKeys = {
    // App shell.
    "FIRSTTIMETOPLAYZZZ", "RemoveAds1", "AdsRemoved", "AdsManager_FirstInterstitial8",
    "AdsManager_FirstInterstitial", "_isRate", "RateManager_OpportunityCount2", "RateManager_LastVersion2",
    "RateManager_AlreadyAsked2", "RateManager_AlreadyRated2",
    // Core framework.
    "Mute", "SelectedLanguageCode",
    // Race.
    "PlayerGoldCount", "nickname", "GameCount", "CompletedMapIDs", "LastCompletedMapID", "LastBonusLevelID",
    "OldUserCompletedMapIDsOperationFinished", "NoAds", "CurrentAILevel", "IncreaseAmount", "DecreaseAmount",
    "AIStartValueTaken", "CurrentSeason", "CurrentStage", "MyRecords", "CurrentLang",
    // Painting game.
    "CurrentLevel", "TotalScoreLevel", "BestGamePoints", "StoredThemeId", "IsSfxOn", "IsVibroOn", "IsDarkModeOn",
    "RemovedAds", "IsAndroidRated", "ThemesAttentionMarkerDisplayed", "AttributionWaitLaunchPerformed",
    // Ball-snake game.
    "BestScore", "Money",
    // Card game.
    "DATA_GAME_KLONDIKE", "USER_DATAKLONDIKE", "CARD_BACKKLONDIKE", "CARD_FACE", "BACK_GROUND", "GAME_MODE",
    "IS_OFF_MUSIC", "LevelMax", "TOP_SCOREKLONDIKE", "TOP_SCOREKLONDIKE1", "TOP_SCOREKLONDIKE2", "TOP_SCOREKLONDIKE3",
};

// Families of keys built from a prefix.
constexpr std::array<std::string_view, 5> kSystemKeyPrefixes = {
    "PurchasedStoreItems_", "StoreItemInUse_", "RateManager_", "AdsManager_", "TOP_SCOREKLONDIKE",
};

}  // namespace

bool IsSystemStoredKey(std::string_view key) {
  if (std::find(kSystemKeys.begin(), kSystemKeys.end(), key) != kSystemKeys.end()) return true;
  // Covers keys whose ending is made at run time, such as "StoreItemInUse_3", which no fixed table
  // could list.
  return std::any_of(kSystemKeyPrefixes.begin(), kSystemKeyPrefixes.end(),
                     [&](std::string_view prefix) { return key.starts_with(prefix); });
}

bool IsAllowedPromotionKey(std::string_view key) {
  if (key.empty() || key.size() > 64) return false;
  for (char c : key)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  // A well-formed name can still clash: "Money" passes the character test and is refused here.
  return !IsSystemStoredKey(key);
}

std::optional<int> ParseListInteger(std::string_view text) {
  text = Trim(text);
  // std::from_chars takes a minus but no plus, so the plus is removed by hand. The digit test
  // behind it refuses "+-5", which would otherwise read as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) return std::nullopt;
  }
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end test refuses trailing text such as "12a"; the error code covers empty text and values
  // that do not fit an int.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string PlainDisplayText(std::string_view text, size_t maxCodePoints) {
  std::string out;
  size_t count = 0;
  for (char32_t cp : engine::DecodeUtf8(text)) {
    if (count == maxCodePoints) break;
    // Invalid bytes and control characters (C0, DEL, C1) are dropped, never shown.
    if (cp == engine::kReplacementCharacter || cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) continue;
    engine::AppendUtf8(out, cp);
    // Only kept code points count, so dropped ones do not use up the limit. Counting code points
    // rather than bytes also keeps a multi-byte character whole.
    ++count;
  }
  return out;
}

namespace {

// One record into `app`; an empty text when it is sound, else why not.
std::string ReadRecord(std::string_view piece, const PromotionListLimits& limits, ClassMyAds& app) {
  // There is no quoting, so a comma inside a description ends it; fields after the eighth are
  // ignored.
  const std::vector<std::string_view> f = Split(piece, ',');
  if (f.size() < 8) return "has " + std::to_string(f.size()) + " fields, not 8";
  app._dbName = std::string(f[MyAdsFields::DBNAME]);
  app.Name = PlainDisplayText(f[MyAdsFields::NAME], limits.maxNameLength);
  app._link = std::string(f[MyAdsFields::LINK]);
  app.PackName = std::string(f[MyAdsFields::PACK]);
  const std::optional<int> bonus = ParseListInteger(f[MyAdsFields::BONUS]);
  if (!bonus) return "field 5 is not an integer";
  app.Bonus = *bonus;
  // Rewritten before the address check below, so the string that is checked is the one that is
  // kept.
  app.LinkImage = ReplaceAll(std::string(Trim(f[MyAdsFields::LINKIMAGE])), "=s144", "=s256");
  app._des = PlainDisplayText(Trim(f[MyAdsFields::DES]), limits.maxDescriptionLength);

  // The first failed check gives the reason. By then `app` is already filled, so the caller must
  // discard it whenever a reason comes back.
  if (!IsAllowedPromotionKey(app._dbName)) return "its key is not a plain name of its own";
  if (app.Name.empty()) return "it has no name";
  if (!engine::IsOpenableAddress(app._link)) return "its link is not an allowed address";
  if (!engine::IsValidPackageName(app.PackName)) return "its package name is malformed";
  if (!limits.requiredPackagePrefix.empty() && !app.PackName.starts_with(limits.requiredPackagePrefix))
    return "its package is not one of ours";
  // The list comes over https only, and so do the icons it names; a local list names local files.
  if (limits.localIcons ? !engine::Resources::IsSafePath(app.LinkImage) : !engine::IsHttpsAddress(app.LinkImage))
    return limits.localIcons ? "its icon is not a plain relative path" : "its icon address is not https";
  return {};
}

}  // namespace

PromotionList ParsePromotionList(std::string_view text, const PromotionListLimits& limits) {
  PromotionList list;
  if (text.size() > limits.maxBytes) {
    list.problems.push_back("the list is larger than " + std::to_string(limits.maxBytes) + " bytes");
  } else {
    const std::vector<std::string_view> pieces = Split(text, '*');
    // Piece 0 is the text before the first "*", so a text without any "*" has no records. The
    // index also numbers the problem messages, and it counts blank and dropped pieces too.
    for (size_t p = 1; p < pieces.size(); ++p) {
      // A trailing "*" (or a stray one) leaves an empty piece: not a record, and nothing wrong.
      if (Trim(pieces[p]).empty()) continue;
      // Only kept records count towards the limit. The test follows the blank check, so a full
      // list with a trailing "*" raises no problem.
      if (list.apps.size() == limits.maxRecords) {
        list.problems.push_back("more than " + std::to_string(limits.maxRecords) + " records; the rest is ignored");
        break;
      }
      ClassMyAds app;
      const std::string problem = ReadRecord(pieces[p], limits, app);
      if (!problem.empty()) {
        list.problems.push_back("record " + std::to_string(p) + " dropped: " + problem);
        continue;
      }
      list.apps.push_back(std::move(app));
    }
  }
  // Indexes the kept records: if the first record is dropped, the second supplies the first delay.
  // With the default limit, -5 becomes 0 and 9000 becomes 3600; a missing record gives no value,
  // which differs from a delay of 0.
  auto delay = [&](size_t i) -> std::optional<float> {
    if (i >= list.apps.size()) return std::nullopt;
    return std::clamp(static_cast<float>(list.apps[i].Bonus), 0.0f, limits.maxDelaySeconds);
  };
  list.firstDelayBetweenInterstitial = delay(0);
  list.delayBetweenInterstitial = delay(1);
  if (!list.problems.empty()) {
    std::string line = "MyAds: promotion list:";
    for (const std::string& p : list.problems) line += " " + p + ";";
    engine::Log::Error(line);
  }
  return list;
}
