#pragma once
// Text resources: files under one content root, named by their path relative
// to it, with or without their extension ("Texts/LangTexts" finds
// "Texts/LangTexts.xml").

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
 public:
  // Where resources are looked up; `<source>/content` until set.
  static void SetRoot(const std::filesystem::path& root);
  static const std::filesystem::path& root();

  // The file's text without a leading UTF-8 byte order mark. Empty, with a
  // logged error, for a path that is absolute or climbs out of the root
  // (a ".." component), and with a logged warning when nothing is found.
  // Without an extension, the text file (see IsTextFile) of that name is
  // taken, the first by extension order when several share it.
  static std::optional<std::string> LoadText(std::string_view path);

  // Every text file below `folder` (the root when empty), recursively, as paths
  // relative to the root with '/' separators and extensions, in byte order.
  // A missing folder lists nothing; a rejected one logs an error.
  static std::vector<std::string> List(std::string_view folder = {});

  // False for empty, absolute or ".."-climbing paths; they are never read.
  static bool IsSafePath(std::string_view path);
  // Extensions counted as text: .txt .xml .json .tmx .csv .html .htm .yaml .bytes .fnt
  static bool IsTextFile(const std::filesystem::path& file);
};

}  // namespace engine
