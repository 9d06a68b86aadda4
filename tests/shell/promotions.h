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

// A 1 x 1 pixel PNG.
inline std::string TinyImage() {
  const unsigned char bytes[] = {
      0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
      0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xDE, 0x00, 0x00, 0x00,
      0x0C, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x68, 0x70, 0x50, 0x00, 0x00, 0x02, 0x24, 0x00, 0xE1, 0xAB,
      0x59, 0x62, 0x27, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82,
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
