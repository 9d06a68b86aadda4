#pragma once
// The app shell's configuration: addresses, the ad service's key and the
// maker's names. Nothing here is a secret; the front end may replace any of
// it before the first scene loads.

#include <string>

namespace shell {

struct ShellSettings {
  // The ad mediation service's application key.
  std::string adServiceAppKey = "collection-desktop";
  // The promoted-apps list. Empty: no list is fetched and the promotion slots stay empty.
  // Only https addresses are fetched.
  std::string promotionListUrl;
  // Packages a promotion list may name must start with this; empty: the
  // first two segments of this app's own id ("com.example." for "com.example.collection").
  std::string promotedPackagePrefix;
  // The maker's name in the store's search ("market://search?id=" + it).
  std::string companyName = "Example+Games";
  std::string facebookPage = "https://www.example.org/collection";
  std::string privacyPolicyPage = "https://www.example.org/collection/privacy";
  std::string supportEmail = "support@example.org";
};

ShellSettings& Settings();

// The store page of this app: "market://details?id=" + its id.
std::string StoreDetailsAddress();
// The maker's page in the store: "market://search?id=" + the company name.
std::string StorePublisherAddress();

}  // namespace shell
