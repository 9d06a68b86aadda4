#pragma once
// A promotion list with two apps and their icons, served by the fake network.

#include <string>

#include "engine/services/network.h"
#include "engine/testing/test_world.h"

namespace shell::testing {

inline constexpr const char* kListUrl = "https://promo.example/list.txt";

inline std::string TwoApps() {
  return "x*\n0,promo_a,App A,market://details?id=com.example.a,com.example.a,45,https://img.example/a=s144,Fun\n"
         "*\n1,promo_b,App B,https://example.org/b,com.example.b,30,https://img.example/b,More";
}

inline std::string OneApp() {
  return "x*\n0,promo_c,App C,market://details?id=com.example.c,com.example.c,45,https://img.example/c,Fun";
}

// A 1 x 1 pixel BMP.
inline std::string TinyImage() {
  const unsigned char bytes[] = {
      'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
      40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0,
      0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // info header
      0x20, 0x40, 0x80, 0,                                        // one pixel and its row padding
  };
  return std::string(reinterpret_cast<const char*>(bytes), sizeof(bytes));
}

// Answers every pending icon request with the tiny image.
inline void ServeIcons(engine::FakeNetwork& network) {
  for (const auto& request : network.pending())
    if (request->url().starts_with("https://img.example/")) engine::FakeNetwork::Complete(*request, 200, TinyImage());
}

// From a fresh overlay with the list address set: the list, then every icon.
inline bool ServeList(engine::testing::TestWorld& tw, engine::FakeNetwork& network, const std::string& list) {
  if (!tw.StepUntil([&] { return network.Find(kListUrl) != nullptr; }, 64 * 15)) return false;
  network.Respond(kListUrl, 200, list);
  tw.Step(2);
  ServeIcons(network);
  tw.Step(2);
  return true;
}

}  // namespace shell::testing
