/*
 * Keeps one process-wide settings object and fills it from up to two JSON files. LoadSettingsFiles
 * hands each text to ApplySettingsText, which finds the string to overwrite through the table in
 * Field. Both files write into the same object, so the later one wins field by field and whatever
 * it leaves out stays. The store addresses are put together at each call and follow the current
 * values.
 */
#include "shell/shell_settings.h"

#include <fstream>
#include <iterator>

#include "engine/log/log.h"
#include "engine/resources/json.h"
#include "engine/services/services.h"

namespace shell {

// Built on the first call, so it is ready even for code that runs during static initialization.
// Later reads and writes are not locked.
ShellSettings& Settings() {
  static ShellSettings settings;
  return settings;
}

std::string StoreDetailsAddress() { return "market://details?id=" + engine::Services::device().appId(); }

// The name goes in as written, so it must already be in the form a query takes, with "+" for a
// space.
std::string StorePublisherAddress() { return "market://search?id=" + Settings().companyName; }

namespace {

constexpr size_t kMaxSettingsBytes = 64 * 1024;

// The returned pointer leads into `s` and lives as long as it does. A new setting needs a row
// here, or its key is reported as unknown.
std::string* Field(ShellSettings& s, std::string_view key) {
  struct Entry {
    std::string_view key;
    std::string ShellSettings::*field;
  };
  static constexpr Entry kFields[] = {
      {"adServiceAppKey", &ShellSettings::adServiceAppKey},
      {"promotionListUrl", &ShellSettings::promotionListUrl},
      {"promotedPackagePrefix", &ShellSettings::promotedPackagePrefix},
      {"companyName", &ShellSettings::companyName},
      {"facebookPage", &ShellSettings::facebookPage},
      {"privacyPolicyPage", &ShellSettings::privacyPolicyPage},
      {"supportEmail", &ShellSettings::supportEmail},
      {"storeDetailsPage", &ShellSettings::storeDetailsPage},
      {"storeSearchPage", &ShellSettings::storeSearchPage},
  };
  for (const Entry& e : kFields)
    if (e.key == key) return &(s.*e.field);
  return nullptr;
}

}  // namespace

bool ApplySettingsText(std::string_view json, std::string_view source, ShellSettings& settings) {
  const std::optional<engine::Json> doc = engine::ParseJson(json, source);
  if (!doc) return false;
  if (!doc->is_object()) {
    engine::Log::Warning("Settings " + std::string(source) + ": not a JSON object; nothing applied");
    return false;
  }
  // Each key stands alone: a rejected one does not undo or stop the others.
  for (const auto& [key, value] : doc->items()) {
    std::string* field = Field(settings, key);
    if (!field) {
      engine::Log::Warning("Settings " + std::string(source) + ": unknown key \"" + key + "\" ignored");
    } else if (!value.is_string()) {
      engine::Log::Warning("Settings " + std::string(source) + ": \"" + key + "\" is not text; the default stays");
    } else {
      *field = value.get<std::string>();
    }
  }
  return true;
}

void LoadSettingsFiles(const std::filesystem::path& contentDir, const std::filesystem::path& dataDir) {
  for (const std::filesystem::path& dir : {contentDir, dataDir}) {
    if (dir.empty()) continue;
    const std::filesystem::path file = dir / "settings.json";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    // Tested before reading, so a huge file never reaches memory. If the size cannot be read,
    // file_size returns the largest value and the file is skipped too.
    if (std::filesystem::file_size(file, ec) > kMaxSettingsBytes) {
      engine::Log::Warning("Settings " + file.string() + ": larger than 64 KiB; not read");
      continue;
    }
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The result is not needed: a broken first file must not keep the second from being applied.
    ApplySettingsText(text, file.string(), Settings());
  }
}

}  // namespace shell
