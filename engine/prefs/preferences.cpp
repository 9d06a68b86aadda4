#include "engine/prefs/preferences.h"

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

constexpr int kFormatVersion = 1;

Preferences* g_current = nullptr;

Preferences& DefaultStore() {
  static Preferences store;
  return store;
}

// JSON has no NaN or infinities; they are kept as words so every float survives.
JsonValue FloatToJson(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  return static_cast<double>(v);
}

std::optional<float> FloatFromJson(const JsonValue& j) {
  if (j.is_number()) return static_cast<float>(j.get<double>());
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (s == "Infinity") return std::numeric_limits<float>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
  }
  return std::nullopt;
}

std::string Errno() { return std::strerror(errno); }

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Moves `file` to the first free `<file>.corrupt-<n>`. A hard link claims the
// name atomically, so an earlier kept copy is never replaced.
std::optional<fs::path> KeepAside(const fs::path& file) {
  for (int n = 1; n < 10000; ++n) {
    fs::path aside = file;
    aside += ".corrupt-" + std::to_string(n);
    if (::link(file.c_str(), aside.c_str()) == 0) {
      if (::unlink(file.c_str()) != 0) {
        ::unlink(aside.c_str());
        return std::nullopt;
      }
      return aside;
    }
    if (errno == EEXIST) continue;
    // No hard links on this file system: check, then rename.
    std::error_code ec;
    if (fs::exists(aside, ec) || ec) continue;
    if (std::rename(file.c_str(), aside.c_str()) == 0) return aside;
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

Preferences Preferences::Open(const fs::path& dataDir, std::string_view fileName) {
  Preferences store;
  store.file_ = dataDir / std::string(fileName);
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) {
    Log::Error("Preferences: cannot create the data folder " + dataDir.string() + ": " + ec.message() +
               "; preferences are kept in memory only");
    store.saveBlocked_ = true;
    return store;
  }
  // A temporary file left by a save that was cut short holds nothing the
  // store needs: the rename never happened, so the real file is whole.
  fs::path temp = store.file_;
  temp += ".tmp";
  if (fs::is_regular_file(temp, ec) && fs::remove(temp, ec))
    Log::Warning("Preferences: removed " + temp.string() + " left by an unfinished save");
  if (!store.Load()) store.saveBlocked_ = true;
  return store;
}

bool Preferences::Load() {
  std::error_code ec;
  const fs::file_status status = fs::status(file_, ec);
  if (status.type() == fs::file_type::not_found) return true;
  if (status.type() != fs::file_type::regular) {
    Log::Error("Preferences: cannot read " + file_.string() +
               ", it is not a file; it is left untouched and nothing will be saved");
    return false;
  }
  std::string text;
  {
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
      Log::Error("Preferences: cannot read " + file_.string() + "; it is left untouched and nothing will be saved");
      return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
      Log::Error("Preferences: cannot read " + file_.string() + "; it is left untouched and nothing will be saved");
      return false;
    }
    text = std::move(buffer).str();
  }

  std::string problem;
  std::map<std::string, Value, std::less<>> loaded;
  try {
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
      if (type == entry.end() || value == entry.end() || !type->is_string())
        throw std::runtime_error("entry \"" + key + "\" has no type and value");
      const auto& typeName = type->get_ref<const std::string&>();
      // Unsigned numbers past 2^63 would wrap if read as signed ones.
      const bool inIntRange = value->is_number_unsigned() ? value->get<uint64_t>() <= INT32_MAX
                              : value->is_number_integer()
                                  ? value->get<int64_t>() >= INT32_MIN && value->get<int64_t>() <= INT32_MAX
                                  : false;
      if (typeName == "int" && inIntRange) {
        loaded.emplace(key, static_cast<int>(value->get<int64_t>()));
      } else if (typeName == "float" && FloatFromJson(*value)) {
        loaded.emplace(key, *FloatFromJson(*value));
      } else if (typeName == "string" && value->is_string()) {
        loaded.emplace(key, value->get<std::string>());
      } else {
        throw std::runtime_error("entry \"" + key + "\" has a bad " + typeName + " value");
      }
    }
  } catch (const std::exception& e) {
    problem = e.what();
  }

  if (problem.empty()) {
    values_ = std::move(loaded);
    return true;
  }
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
  if (!dirty_) return true;
  if (file_.empty()) {
    dirty_ = false;
    return true;
  }
  if (saveBlocked_) {
    Log::Error("Preferences: not saved, the store at " + file_.string() + " could not be opened safely");
    return false;
  }
  const std::string text = Serialize();
  fs::path temp = file_;
  temp += ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("Preferences: cannot write " + temp.string() + ": " + Errno());
    return false;
  }
  const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  const std::string writeError = written ? "" : Errno();
  if (::close(fd) != 0 || !written) {
    Log::Error("Preferences: cannot write " + temp.string() + ": " + (written ? Errno() : writeError));
    ::unlink(temp.c_str());
    return false;
  }
  if (std::rename(temp.c_str(), file_.c_str()) != 0) {
    Log::Error("Preferences: cannot replace " + file_.string() + ": " + Errno());
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself is only durable once the folder is flushed.
  const int dirFd = ::open(file_.parent_path().empty() ? "." : file_.parent_path().c_str(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  dirty_ = false;
  return true;
}

void Preferences::Set(std::string_view key, Value value) {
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
  if (same) return;
  it->second = std::move(value);
  dirty_ = true;
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) {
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
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void Preferences::DeleteAll() {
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

std::optional<Preferences::Value> Preferences::Get(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

Preferences& Preferences::Current() { return g_current ? *g_current : DefaultStore(); }
void Preferences::SetCurrent(Preferences* store) { g_current = store; }

}  // namespace engine
