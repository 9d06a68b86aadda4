/*
 * Changes case and reverses UTF-8 text without breaking characters apart. Both case functions hand
 * a per-code-point rule to MapCodePoints, which decodes, maps and encodes again; the overloads
 * without a code take the selected language from Localisation. ReverseCharacters works on grapheme
 * clusters instead.
 */
#include "core/localisation/text_case.h"

#include <utf8proc.h>

#include <vector>

#include "core/localisation/localisation.h"

namespace UniLocalisation {

namespace {

constexpr utf8proc_int32_t kDotlessI = 0x0131;
constexpr utf8proc_int32_t kDottedCapitalI = 0x0130;

// Looks only at the part before the first '-' or '_': "tr-TR" and "AZ_Latn" match, while "trk"
// fails on length.
bool UsesTurkicCasing(std::string_view code) {
  auto primary = code.substr(0, code.find_first_of("-_"));
  auto is = [&](std::string_view lang) {
    if (primary.size() != lang.size()) return false;
    // Setting bit 0x20 turns an ASCII capital into its small letter ('T' 0x54 to 't' 0x74), so the
    // codes compared against must be lower case.
    for (size_t i = 0; i < lang.size(); ++i)
      if ((primary[i] | 0x20) != lang[i]) return false;
    return true;
  };
  return is("tr") || is("az");
}

void Append(std::string& out, utf8proc_int32_t cp) {
  utf8proc_uint8_t buffer[4];
  const auto n = utf8proc_encode_char(cp, buffer);
  out.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(n));
}

// Walks the text code point by code point; bytes that are not UTF-8 go through untouched.
template <class Map>
std::string MapCodePoints(std::string_view text, Map map) {
  std::string out;
  // Only an estimate, as a mapping can change the byte count: Turkish 'i' takes one byte, its
  // capital two.
  out.reserve(text.size());
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(text.size());
  while (left > 0) {
    utf8proc_int32_t cp = 0;
    const utf8proc_ssize_t n = utf8proc_iterate(p, left, &cp);
    // Copies a single byte and tries again at the next one, so the loop always advances and
    // decoding recovers after bad input.
    if (n <= 0) {
      out.push_back(static_cast<char>(*p));
      ++p;
      --left;
      continue;
    }
    Append(out, map(cp));
    p += n;
    left -= n;
  }
  return out;
}

}  // namespace

std::string ToUpper(std::string_view text, std::string_view languageCode) {
  const bool turkic = UsesTurkicCasing(languageCode);
  return MapCodePoints(text, [turkic](utf8proc_int32_t cp) {
    // The Turkic pairs must come before the general mapping, which would turn 'i' into a plain
    // 'I'. "ilk" becomes "İLK" in Turkish and "ILK" elsewhere.
    if (turkic && cp == 'i') return kDottedCapitalI;
    if (turkic && cp == kDotlessI) return utf8proc_int32_t{'I'};
    return utf8proc_toupper(cp);
  });
}

std::string ToLower(std::string_view text, std::string_view languageCode) {
  const bool turkic = UsesTurkicCasing(languageCode);
  return MapCodePoints(text, [turkic](utf8proc_int32_t cp) {
    if (turkic && cp == 'I') return kDotlessI;
    if (turkic && cp == kDottedCapitalI) return utf8proc_int32_t{'i'};
    return utf8proc_tolower(cp);
  });
}

std::string ToUpper(std::string_view text) { return ToUpper(text, Localisation::SelectedLanguageCode()); }
std::string ToLower(std::string_view text) { return ToLower(text, Localisation::SelectedLanguageCode()); }

// For "e", a combining acute and "x", the result is "x", "e", acute: the accent still follows its
// base.
std::string ReverseCharacters(std::string_view text) {
  // Split into grapheme clusters (invalid bytes stand alone), then emit them back to front.
  std::vector<std::string_view> clusters;
  const auto* base = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  const utf8proc_ssize_t size = static_cast<utf8proc_ssize_t>(text.size());
  utf8proc_ssize_t pos = 0, clusterStart = 0;
  utf8proc_int32_t previous = -1;
  utf8proc_int32_t state = 0;
  while (pos < size) {
    utf8proc_int32_t cp = 0;
    utf8proc_ssize_t n = utf8proc_iterate(base + pos, size - pos, &cp);
    const bool valid = n > 0;
    if (!valid) n = 1;
    // A negative previous marks the start or the position after an invalid byte, where a break is
    // forced. The short circuit also keeps undecodable values away from utf8proc. For 'a', 0xFF,
    // 'b' this gives three clusters.
    const bool breakHere = previous < 0 || !valid ||
                           utf8proc_grapheme_break_stateful(previous, cp, &state);
    if (breakHere && pos > clusterStart) {
      clusters.push_back(text.substr(static_cast<size_t>(clusterStart), static_cast<size_t>(pos - clusterStart)));
      clusterStart = pos;
    }
    previous = valid ? cp : -1;
    // The state carries context from earlier code points, which must not reach across an invalid
    // byte.
    if (!valid) state = 0;
    pos += n;
  }
  // The loop stores a cluster only when the next begins, so the last one is still pending here.
  if (pos > clusterStart)
    clusters.push_back(text.substr(static_cast<size_t>(clusterStart), static_cast<size_t>(pos - clusterStart)));
  std::string out;
  out.reserve(text.size());
  for (auto it = clusters.rbegin(); it != clusters.rend(); ++it) out.append(*it);
  return out;
}

}  // namespace UniLocalisation
