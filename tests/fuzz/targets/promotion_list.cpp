// The downloaded cross-promotion list.
#include "shell/promotion_list.h"
#include "tests/fuzz/fuzz_target.h"

// Parses the list, then turns each app's name into display text.
FUZZ_TARGET(promotion_list) {
  const PromotionList list = ParsePromotionList(fuzz::Text(data, size));
  for (const auto& app : list.apps) (void)PlainDisplayText(app.Name, 32);
}
