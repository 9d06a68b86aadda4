/*
 * Finds and reads text files below a single content root, which SetRoot replaces for the calls
 * that follow. LoadText and List both pass the caller's path through IsSafePath before joining it
 * to the root. LoadText takes an exact file first and otherwise searches the folder for the name
 * with a known extension; List walks the tree for files with those extensions. Directory errors
 * are taken as error codes, so a missing folder yields an empty result, not an exception.
 */
#include "engine/resources/resources.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/log/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// In order of preference when a name without extension matches several files.
constexpr std::array<std::string_view, 10> kTextExtensions = {".txt", ".xml", ".json", ".tmx", ".csv",
                                                               ".html", ".htm", ".yaml", ".bytes", ".fnt"};

fs::path DefaultRoot() {
#ifdef COLLECTION_SOURCE_DIR
  return fs::path(COLLECTION_SOURCE_DIR) / "content";
#else
  // Relative, so it is resolved against the working directory.
  return fs::path("content");
#endif
}

fs::path& Root() {
  // Made on first use, so it is ready even for a call during the start-up of other static objects.
  static fs::path root = DefaultRoot();
  return root;
}

// The rank is the position in the list, so lower is preferred: ".txt" is 0 and ".json" is 2. The
// comparison is case-sensitive, so ".TXT" gives -1.
int ExtensionRank(const fs::path& file) {
  const std::string ext = file.extension().string();
  for (size_t i = 0; i < kTextExtensions.size(); ++i)
    if (ext == kTextExtensions[i]) return static_cast<int>(i);
  return -1;
}

std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  // An empty file sets the fail bit on `buffer`, not on `in`, so it comes back as an empty string
  // and not as a failure.
  if (in.bad()) return std::nullopt;
  std::string text = std::move(buffer).str();
  // A UTF-8 byte order mark is dropped so that parsers meet the text's first real character.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}

bool IsRegularFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

}  // namespace

void Resources::SetRoot(const fs::path& root) { Root() = root; }
const fs::path& Resources::root() { return Root(); }

bool Resources::IsSafePath(std::string_view path) {
  if (path.empty()) return false;
  // System file calls end a name at a NUL, so the path opened could differ from the one checked.
  if (path.find('\0') != std::string_view::npos) return false;
  if (path.front() == '/' || path.front() == '\\') return false;
  // A drive letter ("C:...") is absolute elsewhere, and never a resource name.
  if (path.size() >= 2 && path[1] == ':') return false;
  size_t start = 0;
  // A path ending in a separator leaves start equal to the size; substr allows that and gives an
  // empty segment, and the next step ends the loop.
  while (start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    // Whole segments are compared: "a/../b" is refused, while "a..b" passes.
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

bool Resources::IsTextFile(const fs::path& file) { return ExtensionRank(file) >= 0; }

std::optional<std::string> Resources::LoadText(std::string_view path) {
  if (!IsSafePath(path)) {
    Log::Error("Resources: refused the path \"" + std::string(path) + "\": it must be relative to the content root");
    return std::nullopt;
  }
  const fs::path wanted = Root() / fs::path(std::string(path));
  // An exact match is read whatever its extension; the list matters only to the search below.
  if (IsRegularFile(wanted)) {
    if (auto text = ReadFile(wanted)) return text;
    Log::Error("Resources: cannot read " + wanted.string());
    return std::nullopt;
  }

  const fs::path folder = wanted.parent_path();
  const std::string name = wanted.filename().string();
  fs::path best;
  int bestRank = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& candidate = it->path();
    const int rank = ExtensionRank(candidate);
    // stem() removes only the last extension, so "map.v2" finds "map.v2.txt".
    if (rank < 0 || candidate.stem().string() != name || !IsRegularFile(candidate)) continue;
    // Directory order is unspecified, so the rank decides: for "level", level.xml (1) beats
    // level.json (2) whichever comes first.
    if (best.empty() || rank < bestRank) {
      best = candidate;
      bestRank = rank;
    }
  }
  if (best.empty()) {
    Log::Warning("Resources: no text resource \"" + std::string(path) + "\"");
    return std::nullopt;
  }
  if (auto text = ReadFile(best)) return text;
  Log::Error("Resources: cannot read " + best.string());
  return std::nullopt;
}

std::vector<std::string> Resources::List(std::string_view folder) {
  std::vector<std::string> found;
  // An empty folder means the root itself, which IsSafePath would refuse.
  if (!folder.empty() && !IsSafePath(folder)) {
    Log::Error("Resources: refused the folder \"" + std::string(folder) + "\": it must be relative to the content root");
    return found;
  }
  const fs::path base = folder.empty() ? Root() : Root() / fs::path(std::string(folder));
  std::error_code ec;
  for (fs::recursive_directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    if (!IsTextFile(it->path()) || !IsRegularFile(it->path())) continue;
    // Relative to the root, not to `folder`, and with forward slashes, so an entry can be handed
    // to LoadText as it is.
    found.push_back(it->path().lexically_relative(Root()).generic_string());
  }
  // Sorting makes the result independent of the order in which the file system lists entries.
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace engine
