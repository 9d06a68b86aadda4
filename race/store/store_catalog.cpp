/*
 * Supplies the store's cards from a JSON resource, read on the first call of Cards() and cached
 * until Reload(). Unreadable and repeated entries are dropped with an error, and built-in cards
 * then fill the gaps, so each item type has a card and the shirt with id 2 exists. Lookups hand
 * out pointers into the cached list, which Reload() invalidates.
 */
#include "race/store/store_catalog.h"

#include <algorithm>
#include <optional>

#include "engine/log/log.h"
#include "engine/resources/json.h"
#include "engine/resources/resources.h"
#include "race/store/store_order.h"

namespace race::GameUI {
namespace {

// An empty optional means not loaded yet, which differs from a loaded list; Reload() goes back to
// that state.
std::optional<std::vector<StoreCardData>>& Cached() {
  static std::optional<std::vector<StoreCardData>> cards;
  return cards;
}

// Compares the whole name, case included; a name that matches no type makes FromJson skip the
// card.
std::optional<StoreItemType> TypeFromName(std::string_view name) {
  for (int i = 0; i < kStoreItemTypeCount; ++i)
    if (std::string_view(StoreItemTypeName(static_cast<StoreItemType>(i))) == name) return static_cast<StoreItemType>(i);
  return std::nullopt;
}

// Takes exactly # and six hex digits, shifting in four bits per digit: #FF8000 becomes red 255,
// green 128, blue 0, that is 1, about 0.5 and 0, with alpha 1.
std::optional<engine::Color> ColorFromHex(std::string_view hex) {
  if (hex.size() != 7 || hex[0] != '#') return std::nullopt;
  unsigned value = 0;
  for (char c : hex.substr(1)) {
    value <<= 4;
    if (c >= '0' && c <= '9') value |= static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f') value |= static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') value |= static_cast<unsigned>(c - 'A' + 10);
    else return std::nullopt;
  }
  return engine::Color(((value >> 16) & 255) / 255.0f, ((value >> 8) & 255) / 255.0f, (value & 255) / 255.0f, 1);
}

// Shirts without a texture get a small one filled with the card's colour, so this has to run after
// the colour is set. Other types are left alone.
void GiveTexture(StoreCardData& card) {
  if (card.itemType != StoreItemType::Tshirt || card.tshirtTexture) return;
  card.tshirtTexture = engine::Texture2D::Create(4, 4, card.color);
  card.tshirtTexture->SetName("Shirt" + std::to_string(card.itemId));
}

// True only when every item type has a card and shirt 2 is among them; an empty list, as after a
// failed load, is incomplete.
bool Complete(const std::vector<StoreCardData>& cards) {
  for (int t = 0; t < kStoreItemTypeCount; ++t)
    if (std::none_of(cards.begin(), cards.end(), [t](const StoreCardData& c) { return static_cast<int>(c.itemType) == t; }))
      return false;
  return std::any_of(cards.begin(), cards.end(),
                     [](const StoreCardData& c) { return c.itemType == StoreItemType::Tshirt && c.itemId == 2; });
}

}  // namespace

// Bad input never yields a partial card: text that does not parse or has no cards array gives an
// empty list, and a bad entry is skipped while the rest are read. The source serves only the
// messages.
std::vector<StoreCardData> StoreCatalog::FromJson(std::string_view text, std::string_view source) {
  std::vector<StoreCardData> cards;
  std::optional<engine::Json> json = engine::ParseJson(text, source);
  if (!json) return cards;
  if (!json->is_object() || !json->contains("cards") || !(*json)["cards"].is_array()) {
    engine::Log::Error("Store cards: " + std::string(source) + " has no cards list");
    return cards;
  }
  for (const engine::Json& entry : (*json)["cards"]) {
    std::optional<StoreItemType> type;
    if (entry.is_object() && entry.contains("type") && entry["type"].is_string())
      type = TypeFromName(entry["type"].get<std::string>());
    // A type is found only for an object entry, so testing it first keeps the field lookups off
    // other kinds of values. The price bound of under a billion makes the later cast to int fit.
    const bool readable = type && entry.contains("id") && entry["id"].is_number_integer() && entry.contains("price") &&
                          entry["price"].is_number_integer() && entry["price"].get<long long>() >= 0 &&
                          entry["price"].get<long long>() < 1000000000;
    if (!readable) {
      engine::Log::Error("Store cards: skipping an unreadable card in " + std::string(source) + ": " + entry.dump());
      continue;
    }
    StoreCardData card;
    card.itemType = *type;
    // Clamped before the duplicate test, so two ids beyond the limit collide: 2000000 and 3000000
    // both become 1000000 and the second card is dropped.
    card.itemId = static_cast<int>(std::clamp<long long>(entry["id"].get<long long>(), -1000000, 1000000));
    if (std::any_of(cards.begin(), cards.end(),
                    [&](const StoreCardData& c) { return c.itemType == card.itemType && c.itemId == card.itemId; })) {
      engine::Log::Error("Store cards: skipping a second card " + std::string(StoreItemTypeName(card.itemType)) + " " +
                         std::to_string(card.itemId) + " in " + std::string(source));
      continue;
    }
    // Optional fields of the wrong kind are ignored, not thrown on.
    auto flag = [&](const char* key) { return entry.contains(key) && entry[key].is_boolean() && entry[key].get<bool>(); };
    // A missing or non-integer value gives 0, and others are held within 0 to 1000: -5 becomes 0
    // and 4000 becomes 1000.
    auto number = [&](const char* key) {
      return entry.contains(key) && entry[key].is_number_integer()
                 ? static_cast<int>(std::clamp<long long>(entry[key].get<long long>(), 0, 1000))
                 : 0;
    };
    card.price = static_cast<int>(entry["price"].get<long long>());
    card.defaultItem = flag("default");
    if (entry.contains("title") && entry["title"].is_string()) card.title = entry["title"].get<std::string>();
    // A colour that cannot be read leaves the card's initial one in place.
    if (entry.contains("color") && entry["color"].is_string())
      card.color = ColorFromHex(entry["color"].get<std::string>()).value_or(card.color);
    card.animationClipId = number("animation");
    card.characterTemplateId = number("character");
    GiveTexture(card);
    cards.push_back(std::move(card));
  }
  return cards;
}

// One free default card for each type named here. The template or clip id repeats the item id, but
// only for the type it belongs to.
std::vector<StoreCardData> StoreCatalog::BuiltIn() {
  std::vector<StoreCardData> cards;
  auto add = [&](StoreItemType type, int id, int price, bool isDefault, engine::Color color) {
    StoreCardData card;
    card.itemType = type;
    card.itemId = id;
    card.price = price;
    card.defaultItem = isDefault;
    card.color = color;
    card.characterTemplateId = type == StoreItemType::Character ? id : 0;
    card.animationClipId = type == StoreItemType::Animation ? id : 0;
    GiveTexture(card);
    cards.push_back(std::move(card));
  };
  add(StoreItemType::Tshirt, 2, 0, true, engine::Color(0.95f, 0.35f, 0.2f, 1));
  add(StoreItemType::Animation, 0, 0, true, engine::Color(0.5f, 0.7f, 1, 1));
  add(StoreItemType::Character, 3, 0, true, engine::Color(0.9f, 0.8f, 0.6f, 1));
  return cards;
}

// The reference stays good until Reload(); the next call after that reads the resource again.
const std::vector<StoreCardData>& StoreCatalog::Cards() {
  std::optional<std::vector<StoreCardData>>& cached = Cached();
  if (cached) return *cached;
  std::vector<StoreCardData> cards;
  if (std::optional<std::string> text = engine::Resources::LoadText(kResourcePath)) cards = FromJson(*text, kResourcePath);
  if (!Complete(cards)) {
    engine::Log::Error("Store cards: " + std::string(kResourcePath) +
                       " lacks a card of every type or the shirt with id 2; the built-in cards stand in for the missing ones");
    for (StoreCardData& fallback : BuiltIn()) {
      // Shirts are matched by id as well: a file with only shirts 5 and 7 still gets shirt 2
      // added, while one character of any id is enough to leave out the built-in character.
      const bool typePresent = std::any_of(cards.begin(), cards.end(), [&](const StoreCardData& c) {
        return c.itemType == fallback.itemType && (fallback.itemType != StoreItemType::Tshirt || c.itemId == 2);
      });
      if (!typePresent) cards.push_back(std::move(fallback));
    }
  }
  cached = std::move(cards);
  return *cached;
}

void StoreCatalog::Reload() { Cached().reset(); }

// Loads the list if needed and gives null when no card has both the type and the id. Ids are
// unique only within a type, so both must match.
const StoreCardData* StoreCatalog::Find(StoreItemType type, int itemId) {
  const std::optional<std::vector<StoreCardData>>& cached = Cached();
  const std::vector<StoreCardData>& cards = cached ? *cached : Cards();
  for (const StoreCardData& card : cards)
    if (card.itemType == type && card.itemId == itemId) return &card;
  return nullptr;
}

std::vector<const StoreCardData*> StoreCatalog::OfType(StoreItemType type) {
  std::vector<const StoreCardData*> out;
  for (const StoreCardData& card : Cards())
    if (card.itemType == type) out.push_back(&card);
  return out;
}

// StoreOrder arranges the type's cards before the default is picked, so the choice depends on that
// order and not on the place in the file.
int StoreCatalog::DefaultItemId(StoreItemType type) { return DefaultIdInOrder(StoreOrder(OfType(type))); }

}  // namespace race::GameUI
