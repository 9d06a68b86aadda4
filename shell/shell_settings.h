#pragma once
// The app shell's configuration: addresses, the ad service's key and the
// maker's names. Nothing here is a secret; the front end may replace any of
// it before the first scene loads, from a settings file of ours:
//   { "promotionListUrl": "promotions/list.txt", "companyName": "Example+Games" }
// with the field names below as keys and text values.

#include <filesystem>
#include <string>
#include <string_view>

namespace shell {

struct ShellSettings {
  // The ad mediation service's application key.
  std::string adServiceAppKey = "collection-desktop";
  // The promoted-apps list. Empty: no list is fetched and the promotion slots stay empty.
  // An https address is fetched (and its icons must be https too); anything
  // else is a relative path of a local list, looked up in the data folder,
  // then below content/, never outside them; its icons are local paths too.
  std::string promotionListUrl;
  // Packages a promotion list may name must start with this; empty: the
  // first two segments of this app's own id ("com.example." for "com.example.collection").
  std::string promotedPackagePrefix;
  // The maker's name in the store's search ("market://search?id=" + it).
  std::string companyName = "Example+Games";
  std::string facebookPage = "https://www.example.org/collection";
  std::string privacyPolicyPage = "https://www.example.org/collection/privacy";
  std::string supportEmail = "support@example.org";
  // Where the desktop sends store addresses: these https pages followed by the package or the name.
  std::string storeDetailsPage = "https://store.example.org/details?id=";
  std::string storeSearchPage = "https://store.example.org/search?q=";
};

ShellSettings& Settings();

// Applies a settings file's JSON text to `settings`. A key that is not a
// field, or a value that is not text, is a logged warning and the field
// keeps its value; text that is not JSON changes nothing. False when the
// text was not a JSON object.
bool ApplySettingsText(std::string_view json, std::string_view source, ShellSettings& settings);
// "settings.json" below content/, then the one in `dataDir` on top of it;
// a missing file is no error.
void LoadSettingsFiles(const std::filesystem::path& contentDir, const std::filesystem::path& dataDir);

// The store page of this app: "market://details?id=" + its id.
std::string StoreDetailsAddress();
// The maker's page in the store: "market://search?id=" + the company name.
std::string StorePublisherAddress();

}  // namespace shell
