/*
 * Writes a board into one text and reads it back. The separators nest, "*" between fields, "-"
 * between entries and "_" between values, so no part may contain an outer separator. Reading fills
 * a fresh board field by field and stops at the first bad one with a message; the board is handed
 * out only after a last check of the whole. Undo records are tested here for form and range, while
 * whether they fit the position is left to Undo.
 */
#include "cards/core/save_codec.h"

#include <vector>

#include "cards/core/text_fields.h"
#include "engine/resources/json.h"

namespace cards {

namespace {

std::optional<std::vector<int>> ParseValues(std::string_view s) {
  std::vector<int> out;
  // An empty pile is written as an empty string, so this is a valid empty list and not a bad
  // value.
  if (s.empty()) return out;
  for (std::string_view part : SplitFields(s, '_')) {
    std::optional<int> v = ParseCount(part);
    if (!v || *v > 51) return std::nullopt;
    out.push_back(*v);
  }
  return out;
}

template <class List>
std::string Join(const List& values, char separator) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out += separator;
    out += std::to_string(values[i]);
  }
  return out;
}

// Callers use it before a comma and std::nullopt: the message is stored if wanted, the false is
// dropped and the empty result is returned.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

}  // namespace

// Records are joined by "-", so no number in them may be negative; a minus sign would cut the
// record in two on reading.
std::string UndoToJson(const SoluteUndo& u) {
  // Written by hand: the stored form lists the fields in declaration order.
  return "{\"Index\":" + std::to_string(u.Index) + ",\"Collum\":" + std::to_string(u.Collum) +
         ",\"CollumDes\":" + std::to_string(u.CollumDes) + ",\"ListCard\":" + "[" + Join(u.ListCard, ',') + "]" +
         ",\"IsFlip\":" + (u.IsFlip ? "true" : "false") + "}";
}

std::optional<SoluteUndo> UndoFromJson(std::string_view text) {
  // With exceptions turned off, broken text gives a discarded value, which the next line catches.
  engine::Json j = engine::Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  auto number = [&](const char* key, int lo, int hi) -> std::optional<int> {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    // Read in the wider type, so that the range is checked before the cast to int.
    const long long v = it->get<long long>();
    if (v < lo || v > hi) return std::nullopt;
    return static_cast<int>(v);
  };
  SoluteUndo u;
  auto index = number("Index", 0, SoliteGameData::RECYCLE_MARK);
  auto collum = number("Collum", 0, SoliteGameData::WASTE_COLLUM);
  auto dest = number("CollumDes", 0, SoliteGameData::TOTAL_COLLUM);
  auto list = j.find("ListCard");
  auto flip = j.find("IsFlip");
  if (!index || !collum || !dest || list == j.end() || !list->is_array() || list->empty() || list->size() > 52 ||
      flip == j.end() || !flip->is_boolean())
    return std::nullopt;
  u.Index = *index;
  u.Collum = *collum;
  u.CollumDes = *dest;
  u.IsFlip = flip->get<bool>();
  for (const auto& card : *list) {
    if (!card.is_number_integer()) return std::nullopt;
    const long long v = card.get<long long>();
    // The recycle mark is let through beside 0..51 because Draw hands it over as the card of a
    // recycle record.
    if (v < 0 || (v > 51 && v != SoliteGameData::RECYCLE_MARK)) return std::nullopt;
    u.ListCard.push_back(static_cast<int>(v));
  }
  return u;
}

std::string SaveBoardText(const SoluteBoard& b, int level) {
  std::string out = std::to_string(level < 0 ? -1 : level) + "*";
  for (int i = 0; i < 52; ++i) {
    // The face flag is written from the board but only checked for 0 or 1 on reading; the
    // face-down counts are what restores it.
    out += std::to_string(b.CardValues[static_cast<size_t>(i)]) + "_" + (b.IsFaceUp(i) ? "1" : "0") + "_1";
    out += i < 51 ? "-" : "*";
  }
  for (int k = 0; k < 11; ++k) {
    out += Join(b.Collums[static_cast<size_t>(k)], '_');
    out += k < 10 ? "-" : "*";
  }
  for (size_t i = 0; i < b.m_Undo.size(); ++i) {
    if (i) out += "-";
    out += UndoToJson(b.m_Undo[i]);
  }
  out += "*" + Join(b.CardFlip, '_') + "*" + std::to_string(b.Time) + "*" + std::to_string(b.MoveCount);
  out += "*" + Join(b.ListCardResult, '_') + "*" + Join(b.ListCardDrawed, '_');
  out += "*" + std::to_string(b.MODEDRAW == SoliteGameData::eModeDraw::ThreeCard ? 1 : 0);
  return out;
}

std::optional<LoadedBoard> ParseBoardText(std::string_view text, std::string* error) {
  LoadedBoard loaded;
  SoluteBoard& b = loaded.board;
  const std::vector<std::string_view> f = SplitFields(text, '*');
  if (f.size() != 9 && f.size() != 10)
    return Fail(error, "expected 9 or 10 fields, found " + std::to_string(f.size())), std::nullopt;

  if (f[0] == "-1") {
    loaded.level = -1;
  } else if (std::optional<int> level = ParseCount(f[0])) {
    loaded.level = *level;
  } else {
    return Fail(error, "bad level field"), std::nullopt;
  }

  const std::vector<std::string_view> entries = SplitFields(f[1], '-');
  if (entries.size() != 52) return Fail(error, "expected 52 card entries"), std::nullopt;
  std::array<bool, 52> dealt{};
  for (size_t i = 0; i < 52; ++i) {
    const std::vector<std::string_view> parts = SplitFields(entries[i], '_');
    if (parts.size() != 3) return Fail(error, "bad card entry " + std::to_string(i)), std::nullopt;
    std::optional<int> v = ParseCount(parts[0]);
    // The order matters: dealt may be indexed only once the value is known to be at most 51. With
    // 52 entries and no duplicate, every card from 0 to 51 occurs exactly once.
    if (!v || *v > 51 || dealt[static_cast<size_t>(*v)] || (parts[1] != "0" && parts[1] != "1") ||
        (parts[2] != "0" && parts[2] != "1"))
      return Fail(error, "bad card entry " + std::to_string(i)), std::nullopt;
    dealt[static_cast<size_t>(*v)] = true;
    b.CardValues[i] = *v;
  }

  const std::vector<std::string_view> columns = SplitFields(f[2], '-');
  if (columns.size() != 11) return Fail(error, "expected 11 columns"), std::nullopt;
  for (size_t k = 0; k < 11; ++k) {
    std::optional<std::vector<int>> values = ParseValues(columns[k]);
    if (!values) return Fail(error, "bad column " + std::to_string(k)), std::nullopt;
    b.Collums[k] = std::move(*values);
  }

  if (!f[3].empty())
    for (std::string_view record : SplitFields(f[3], '-')) {
      if (record.empty()) continue;
      std::optional<SoluteUndo> undo = UndoFromJson(record);
      if (!undo) return Fail(error, "bad undo record"), std::nullopt;
      b.m_Undo.push_back(std::move(*undo));
    }

  const std::vector<std::string_view> flips = SplitFields(f[4], '_');
  if (flips.size() != 7) return Fail(error, "expected 7 face-down counts"), std::nullopt;
  for (size_t c = 0; c < 7; ++c) {
    std::optional<int> n = ParseCount(flips[c]);
    if (!n) return Fail(error, "bad face-down count"), std::nullopt;
    b.CardFlip[c] = *n;
  }

  std::optional<int> time = ParseCount(f[5]), moves = ParseCount(f[6]);
  if (!time || !moves) return Fail(error, "bad time or move count"), std::nullopt;
  b.Time = *time;
  b.MoveCount = *moves;

  std::optional<std::vector<int>> stock = ParseValues(f[7]), waste = ParseValues(f[8]);
  if (!stock || !waste) return Fail(error, "bad stock or waste"), std::nullopt;
  b.ListCardResult = std::move(*stock);
  b.ListCardDrawed = std::move(*waste);

  // A nine-field text keeps the mode a new board starts with and leaves hasDrawMode false.
  if (f.size() == 10) {
    if (f[9] != "0" && f[9] != "1") return Fail(error, "bad draw mode"), std::nullopt;
    b.MODEDRAW = f[9] == "1" ? SoliteGameData::eModeDraw::ThreeCard : SoliteGameData::eModeDraw::OneCard;
    loaded.hasDrawMode = true;
  }

  // Runs once every field is in place, since the checks above look at one field at a time and
  // would let a card lie in two columns.
  if (std::string whole = CheckBoardWhole(b); !whole.empty()) return Fail(error, whole), std::nullopt;
  // A won board is refused as well: there is no game left to resume.
  if (b.FoundationCount() == 52) return Fail(error, "the board is already won"), std::nullopt;
  return loaded;
}

}  // namespace cards
