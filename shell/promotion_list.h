#pragma once
// The downloaded list of promoted apps. Records are separated by "*" (the
// text before the first "*" is not a record) and fields by ",":
//   0 ignored, 1 stored-key name, 2 display name, 3 store link, 4 package,
//   5 an integer (record 1: seconds before the first interstitial,
//   record 2: seconds between interstitials), 6 icon address, 7 description.
//
// The list comes from outside, so it is parsed into a fresh list that keeps
// only complete, well-formed records: a bad record is dropped (and logged)
// instead of counting as an app that is not there.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One promoted app.
struct ClassMyAds {
  std::string _dbName;
  std::string _link;
  std::string Name;
  std::string PackName;
  int Bonus = 0;
  std::string LinkImage;
  std::string _des;
  int StateSave = 0;  // 1: the app was launched from the promotion list view
};

struct PromotionListLimits {
  size_t maxBytes = 64 * 1024;
  size_t maxRecords = 50;
  size_t maxNameLength = 40;          // code points of a display name
  size_t maxDescriptionLength = 200;  // code points of a description
  // When set, only packages that start with it are promoted (the maker's own apps).
  std::string requiredPackagePrefix;
  float maxDelaySeconds = 3600;
  // A list of our own from a local file: its icons are relative paths below
  // content/ or the data folder. A downloaded list's icons must be https.
  bool localIcons = false;
};

struct PromotionList {
  std::vector<ClassMyAds> apps;
  // From the first and second kept records, clamped to 0 .. maxDelaySeconds.
  std::optional<float> firstDelayBetweenInterstitial;
  std::optional<float> delayBetweenInterstitial;
  // One line per dropped record or refused list, already logged.
  std::vector<std::string> problems;
};

// Field positions of a record.
struct MyAdsFields {
  static constexpr int DBNAME = 1;
  static constexpr int NAME = 2;
  static constexpr int LINK = 3;
  static constexpr int PACK = 4;
  static constexpr int BONUS = 5;
  static constexpr int LINKIMAGE = 6;
  static constexpr int DES = 7;
};

PromotionList ParsePromotionList(std::string_view text, const PromotionListLimits& limits = {});

// A key a list may name: letters, digits and "_" (1 to 64), and not one of the keys the system keeps itself.
bool IsAllowedPromotionKey(std::string_view key);
// Keys of the system's own stored values, which a list must never name.
bool IsSystemStoredKey(std::string_view key);

// An integer as the list writes it: optional white space, an optional sign, decimal digits.
std::optional<int> ParseListInteger(std::string_view text);

// Text for a label that shows it as it is: control characters and broken
// UTF-8 dropped, at most `maxCodePoints` code points.
std::string PlainDisplayText(std::string_view text, size_t maxCodePoints);
