/*
 * Keeps typed values in a sorted map and mirrors them to one JSON file. Open() clears leftovers,
 * loads the file and only then creates the writer, so a store without one never saves. Setters and
 * deletions change the map and raise dirty_; Save() writes on the caller's thread, while
 * AutoSave() and SaveInBackground() hand a full snapshot to the writer's thread. A failed
 * background write comes back through CollectBackgroundFailure(), which raises dirty_ again if no
 * newer snapshot exists. The store has no lock of its own, so two threads must not use it at once.
 */
#include "engine/prefs/preferences.h"

#include "engine/prefs/preferences_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/resources/json.h"
#include "engine/resources/utf8.h"

namespace engine {
namespace {

using JsonValue = nlohmann::json;
namespace fs = std::filesystem;

// Load() moves a file with any other number aside, so raising this drops existing preferences
// unless Load() also learns to read the old format.
constexpr int kFormatVersion = 1;

Preferences* g_current = nullptr;

// Built on first use and without a file, so saving it only clears dirty_.
Preferences& DefaultStore() {
  static Preferences store;
  return store;
}

// JSON has no NaN or infinities; they are kept as words so every float survives.
JsonValue FloatToJson(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  // Widening is exact: 0.1f goes out as 0.10000000149011612 and narrows back to the same float.
  return static_cast<double>(v);
}

std::optional<float> FloatFromJson(const JsonValue& j) {
  // Whole numbers count too, so a hand-edited 3 reads as 3.0f.
  if (j.is_number()) return static_cast<float>(j.get<double>());
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (s == "Infinity") return std::numeric_limits<float>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
  }
  return std::nullopt;
}

// Moves `file` to the first free `<file>.corrupt-<n>`, or with `keepOriginal`
// leaves it in place and keeps a copy there. A hard link claims the name
// atomically, so an earlier kept copy is never replaced.
std::optional<fs::path> KeepAside(const fs::path& file, bool keepOriginal = false) {
  for (int n = 1; n < 10000; ++n) {
    fs::path aside = file;
    aside += ".corrupt-" + std::to_string(n);
    // With .corrupt-1 taken, link fails with EEXIST and the loop tries .corrupt-2.
    if (::link(file.c_str(), aside.c_str()) == 0) {
      // Both names now share the same data. The copy keeps the old bytes because a save renames a
      // new file over the original name; writing in place would change the copy too.
      if (keepOriginal) return aside;
      // If the original name cannot be removed, the new link is undone and the caller is told that
      // nothing was moved.
      if (::unlink(file.c_str()) != 0) {
        ::unlink(aside.c_str());
        return std::nullopt;
      }
      return aside;
    }
    if (errno == EEXIST) continue;
    // No hard links on this file system: check, then rename.
    std::error_code ec;
    // A name whose state cannot be determined counts as taken, because the rename below would
    // replace whatever is there.
    if (fs::exists(aside, ec) || ec) continue;
    if (keepOriginal) {
      if (fs::copy_file(file, aside, fs::copy_options::none, ec)) return aside;
      return std::nullopt;
    }
    if (std::rename(file.c_str(), aside.c_str()) == 0) return aside;
    return std::nullopt;
  }
  return std::nullopt;
}

// A temporary file left by a save that was cut short holds nothing the store
// needs: the rename never happened, so the real file is whole. Only plain
// files are removed; anything else under such a name (a folder, a link) is
// left alone, and saves never reuse a name that is taken.
void RemoveStaleTemporaries(const fs::path& file) {
  const std::string plain = file.filename().string() + ".tmp";
  const std::string numbered = plain + "-";
  std::error_code ec;
  // A bare file name has an empty parent path, which stands for the current folder. A folder that
  // cannot be listed simply ends the loop.
  for (fs::directory_iterator it(file.parent_path().empty() ? fs::path(".") : file.parent_path(), ec), end;
       !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // For prefs.json this matches prefs.json.tmp and names such as prefs.json.tmp-812-0, the pid
    // and counter form that WriteFileAtomically() creates.
    if (name != plain && name.rfind(numbered, 0) != 0) continue;
    std::error_code typeEc;
    // is_regular_file follows links, so a link to a plain file passes the first test and needs the
    // second.
    if (!it->is_regular_file(typeEc) || it->is_symlink(typeEc)) {
      Log::Warning("Preferences: " + it->path().string() + " is not a file left by a save; it is left alone");
      continue;
    }
    std::error_code removeEc;
    if (fs::remove(it->path(), removeEc))
      Log::Warning("Preferences: removed " + it->path().string() + " left by an unfinished save");
  }
}

// The number under an "int" entry when int holds it.
std::optional<int> IntFromJson(const JsonValue& j) {
  // Unsigned numbers past 2^63 would wrap if read as signed ones.
  if (j.is_number_unsigned()) {
    // The parser stores non-negative whole numbers as unsigned and negative ones as signed, hence
    // two branches. 2147483647 fits; 2147483648 gives nullopt, as does 3.0, which is a
    // floating-point number.
    const uint64_t v = j.get<uint64_t>();
    if (v <= static_cast<uint64_t>(INT32_MAX)) return static_cast<int>(v);
    return std::nullopt;
  }
  if (j.is_number_integer()) {
    const int64_t v = j.get<int64_t>();
    if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int>(v);
  }
  return std::nullopt;
}

// Reads at most kMaxFileBytes + 1 bytes, enough to tell a file that is too large.
enum class ReadResult { Ok, Failed, TooLarge };
ReadResult ReadCapped(const fs::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return ReadResult::Failed;
  text.clear();
  char buffer[64 * 1024];
  while (in) {
    in.read(buffer, sizeof buffer);
    // The last read usually comes up short and sets the fail bit, yet gcount() still tells how
    // many bytes arrived, so the tail is kept. Only bad() marks a real read error.
    text.append(buffer, static_cast<size_t>(in.gcount()));
    // Checked after each 64 KiB block, so memory use stays bounded however large the file is. A
    // file of exactly kMaxFileBytes still passes.
    if (text.size() > Preferences::kMaxFileBytes) return ReadResult::TooLarge;
  }
  return in.bad() ? ReadResult::Failed : ReadResult::Ok;
}

// Entries that did not read are named one by one up to this many, then counted.
constexpr int kNamedBadEntries = 20;

}  // namespace

// These are defaulted here because the header only declares PreferencesWriter, and unique_ptr
// needs the full type to delete it. Moving a store moves just the pointer, so the writer's thread
// keeps a valid address.
Preferences::Preferences() = default;
Preferences::Preferences(Preferences&&) noexcept = default;
Preferences& Preferences::operator=(Preferences&&) noexcept = default;
// Destroying the writer finishes a snapshot already handed over. Changes that are only marked
// dirty are not written, so call Save() first to keep them.
Preferences::~Preferences() = default;

Preferences Preferences::Open(const fs::path& dataDir, std::string_view fileName) {
  Preferences store;
  store.file_ = dataDir / std::string(fileName);
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) {
    Log::Error("Preferences: cannot create the data folder " + dataDir.string() + ": " + ec.message() +
               "; preferences are kept in memory only");
    // file_ stays set, so IsPersistent() is still true; saveBlocked_ is what makes Save() report
    // false for pending changes.
    store.saveBlocked_ = true;
    return store;
  }
  RemoveStaleTemporaries(store.file_);
  if (!store.Load()) {
    store.saveBlocked_ = true;
    return store;
  }
  // Created only once the old file is loaded, absent or kept aside, so no write can replace data
  // that was not preserved.
  store.writer_ = std::make_unique<PreferencesWriter>(store.file_);
  return store;
}

// Returns true when the store may save to file_ later, even if it starts empty, and false when
// writing could destroy something. Problems with the whole file throw into `problem`; problems
// with one entry collect in badEntries and leave the rest usable.
bool Preferences::Load() {
  std::error_code ec;
  const fs::file_status status = fs::status(file_, ec);
  // A first run has no file: the store starts empty and may save.
  if (status.type() == fs::file_type::not_found) return true;
  if (status.type() != fs::file_type::regular) {
    Log::Error("Preferences: cannot read " + file_.string() +
               ", it is not a file; it is left untouched and nothing will be saved");
    return false;
  }
  std::string text;
  const ReadResult read = ReadCapped(file_, text);
  if (read == ReadResult::Failed) {
    Log::Error("Preferences: cannot read " + file_.string() + "; it is left untouched and nothing will be saved");
    return false;
  }

  std::string problem;
  std::vector<std::string> badEntries;
  // Filled separately from values_, so a failure halfway through leaves no partial set behind.
  std::map<std::string, Value, std::less<>> loaded;
  try {
    if (read == ReadResult::TooLarge)
      throw std::runtime_error("larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
    // Tested on the raw text, before a tree is built from it.
    if (JsonNestsTooDeep(text)) throw std::runtime_error("nested too deep");
    const JsonValue doc = JsonValue::parse(text);
    if (!doc.is_object()) throw std::runtime_error("the top level is not an object");
    const auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || version->get<int64_t>() != kFormatVersion)
      throw std::runtime_error("unknown version");
    const auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) throw std::runtime_error("no \"values\" object");
    for (const auto& [key, entry] : values->items()) {
      const auto type = entry.is_object() ? entry.find("type") : entry.end();
      const auto value = entry.is_object() ? entry.find("value") : entry.end();
      // The end() tests must come first, since type is dereferenced after them. An entry that is
      // not an object yields end() for both and is reported here.
      if (type == entry.end() || value == entry.end() || !type->is_string()) {
        badEntries.push_back("\"" + key + "\" has no type and value");
        continue;
      }
      const auto& typeName = type->get_ref<const std::string&>();
      if (typeName == "int" && IntFromJson(*value)) {
        loaded.emplace(key, *IntFromJson(*value));
      } else if (typeName == "float" && FloatFromJson(*value)) {
        loaded.emplace(key, *FloatFromJson(*value));
      } else if (typeName == "string" && value->is_string()) {
        loaded.emplace(key, value->get<std::string>());
      } else {
        // Also reached by an unknown type name and by a right type with a value that does not fit,
        // such as an "int" of 2147483648.
        badEntries.push_back("\"" + key + "\" has a bad " + typeName + " value " + value->dump());
      }
    }
  } catch (const std::exception& e) {
    problem = e.what();
  }

  if (problem.empty() && badEntries.empty()) {
    values_ = std::move(loaded);
    return true;
  }
  if (problem.empty()) {
    // The file stays where it is until the next save replaces it, so a crash
    // before then loses nothing; the copy keeps what the left-out entries held.
    const auto copy = KeepAside(file_, /*keepOriginal=*/true);
    if (!copy) {
      Log::Error("Preferences: " + file_.string() + " has entries that do not read and no copy of it can be kept; "
                 "starting empty and saving nothing");
      return false;
    }
    for (size_t i = 0; i < badEntries.size() && i < kNamedBadEntries; ++i)
      Log::Error("Preferences: in " + file_.string() + ", entry " + badEntries[i] + "; it is left out");
    // With 23 bad entries, 20 are named above and this line reports 3 more.
    if (badEntries.size() > kNamedBadEntries)
      Log::Error("Preferences: in " + file_.string() + ", " + std::to_string(badEntries.size() - kNamedBadEntries) +
                 " more entries do not read and are left out");
    Log::Error("Preferences: the other " + std::to_string(loaded.size()) + " entries of " + file_.string() +
               " are loaded; the file as it was is kept as " + copy->string());
    values_ = std::move(loaded);
    // Written again soon without the broken entries, so the next start reads it cleanly.
    dirty_ = true;
    return true;
  }
  // Moved rather than copied: nothing from this file is used, and once its name is free a later
  // save has nothing to overwrite.
  const auto aside = KeepAside(file_);
  if (!aside) {
    Log::Error("Preferences: " + file_.string() + " is unreadable (" + problem +
               ") and cannot be moved aside; starting empty and saving nothing");
    return false;
  }
  Log::Error("Preferences: " + file_.string() + " is unreadable (" + problem + "); kept as " + aside->string() +
             ", starting empty");
  return true;
}

// Writes the whole store every time, not just the changes, so the newest snapshot can replace any
// older one. Each entry carries its type, because a bare 1 would not tell an int from a float.
std::string Preferences::Serialize() const {
  JsonValue values = JsonValue::object();
  for (const auto& [key, value] : values_) {
    JsonValue entry;
    if (const int* i = std::get_if<int>(&value)) {
      entry = {{"type", "int"}, {"value", *i}};
    } else if (const float* f = std::get_if<float>(&value)) {
      entry = {{"type", "float"}, {"value", FloatToJson(*f)}};
    } else {
      entry = {{"type", "string"}, {"value", std::get<std::string>(value)}};
    }
    values[key] = std::move(entry);
  }
  const JsonValue doc = {{"version", kFormatVersion}, {"values", std::move(values)}};
  return doc.dump(2) + "\n";
}

bool Preferences::Save() {
  if (writer_) {
    // Waiting comes first so that an older background write cannot land after this one. Collecting
    // its failure next may raise dirty_ again, which the test below must see.
    writer_->WaitIdle();
    CollectBackgroundFailure(0);
  }
  if (!dirty_) return true;
  if (file_.empty()) {
    dirty_ = false;
    return true;
  }
  if (saveBlocked_ || !writer_) {
    Log::Error("Preferences: not saved, the store at " + file_.string() + " could not be opened safely");
    return false;
  }
  const std::string text = Serialize();
  if (text.size() > kMaxFileBytes) {
    Log::Error("Preferences: not saved, " + file_.string() + " would be larger than " +
               std::to_string(kMaxFileBytes >> 20) + " MiB");
    return false;
  }
  // WriteNow() returns an empty string on success. On failure dirty_ stays set, so a later Save()
  // or AutoSave() tries again.
  if (const std::string error = writer_->WriteNow(text); !error.empty()) {
    Log::Error("Preferences: " + error);
    return false;
  }
  dirty_ = false;
  dirtySince_.reset();
  return true;
}

void Preferences::CollectBackgroundFailure(double now) {
  const auto failure = writer_->TakeFailure();
  if (!failure) return;
  Log::Error("Preferences: " + failure->error);
  // A newer snapshot was submitted after the failed one and holds all of its state, so there is
  // nothing to resend.
  if (failure->superseded) return;
  // What failed is still the newest state: it has to go out again.
  dirty_ = true;
  dirtySince_ = now;
  // A failure collected at 10.6 allows the next AutoSave() write from 15.6.
  retryAt_ = now + kRetryDelay;
}

bool Preferences::HandToBackground(double now) {
  const std::string text = Serialize();
  if (text.size() > kMaxFileBytes) {
    Log::Error("Preferences: not saved, " + file_.string() + " would be larger than " +
               std::to_string(kMaxFileBytes >> 20) + " MiB");
    // The change stays dirty, and the delay keeps AutoSave() from serializing and logging again on
    // each frame.
    retryAt_ = now + kRetryDelay;
    return false;
  }
  writer_->Submit(std::move(text));
  // Cleared before the write has finished; CollectBackgroundFailure() sets it again if the write
  // fails and nothing newer was submitted.
  dirty_ = false;
  dirtySince_.reset();
  return true;
}

void Preferences::AutoSave(double now) {
  if (!writer_ || saveBlocked_) return;
  CollectBackgroundFailure(now);
  if (!dirty_) return;
  // A new run of the loop starts its clock again.
  if (!dirtySince_ || now < *dirtySince_) dirtySince_ = now;
  // A retry time further off than one full delay can only come from an earlier clock: with
  // retryAt_ at 105 and now back at 2, 105 exceeds 7 and the wait is dropped.
  if (retryAt_ > now + kRetryDelay) retryAt_ = 0;
  // A change first seen at 10.0 goes out on the first call at or after 10.5. Later changes do not
  // restart the wait, so steady changes cannot postpone a write forever.
  if (now - *dirtySince_ < kAutoSaveDelay || now < retryAt_) return;
  HandToBackground(now);
}

void Preferences::SaveInBackground() {
  if (!writer_ || saveBlocked_) return;
  CollectBackgroundFailure(0);
  // Ignores both the save delay and the retry delay. The time 0 makes no later AutoSave() wait
  // beyond its usual limits.
  if (dirty_) HandToBackground(0);
}

void Preferences::WaitForBackgroundWrites() {
  if (writer_) writer_->WaitIdle();
}

void Preferences::Set(std::string_view key, Value value) {
  // The JSON library throws when it dumps invalid UTF-8, so one bad key let in here would make
  // every later Serialize() fail.
  if (!IsValidUtf8(key)) {
    Log::Error("Preferences: a key that is not valid UTF-8 is refused");
    return;
  }
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
    dirty_ = true;
    return;
  }
  // Compare bit patterns for floats, so NaN does not mark the store dirty forever
  // and -0 replaces +0.
  const bool same = it->second.index() == value.index() &&
                    (std::holds_alternative<float>(value)
                         ? std::memcmp(&std::get<float>(value), &std::get<float>(it->second), sizeof(float)) == 0
                         : it->second == value);
  // An equal value leaves dirty_ as it was, so setting the same score every frame causes no
  // writes. The index is compared first because std::get<float> throws on an entry of another
  // type.
  if (same) return;
  it->second = std::move(value);
  dirty_ = true;
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) {
  // Only the value is checked here; Set() checks the key. The message shows "?" for a bad key, so
  // the log text stays valid UTF-8.
  if (!IsValidUtf8(value)) {
    Log::Error("Preferences: the value for \"" + std::string(IsValidUtf8(key) ? key : "?") +
               "\" is not valid UTF-8 and is refused");
    return;
  }
  Set(key, std::string(value));
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // Nothing is converted: after SetFloat("x", 1), GetInt("x", 7) gives 7.
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(defaultValue);
}

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  // Deleting an absent key is not a change, so it does not trigger a save.
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void Preferences::DeleteAll() {
  // Clearing an empty store leaves dirty_ alone, for the same reason as in DeleteKey().
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

std::vector<std::string> Preferences::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& entry : values_) keys.push_back(entry.first);
  return keys;
}

// Unlike the typed getters, this tells a missing key from a stored value and shows which type is
// held.
std::optional<Preferences::Value> Preferences::Get(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

Preferences& Preferences::Current() { return g_current ? *g_current : DefaultStore(); }
void Preferences::SetCurrent(Preferences* store) { g_current = store; }

}  // namespace engine
