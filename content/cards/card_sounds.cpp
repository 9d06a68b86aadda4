/*
 * Synthesizes the game's sound effects as mono float samples. Each helper fills a buffer from a
 * formula, shapes its loudness so the sound dies away, and moves the buffer into a named engine
 * clip; Clips gathers the results, whose order is what callers index by. Nothing is kept between
 * calls, so each call to Clips computes the whole set again.
 */
#include "content/cards/card_sounds.h"

#include <cmath>

namespace card_sounds {
namespace {

constexpr int kRate = 44100;
constexpr float kTwoPi = 6.2831853f;

// Notes one after another, each a sine with a quick fade, the whole at `amplitude`.
std::shared_ptr<engine::AudioClip> Notes(const char* name, const std::vector<float>& hz, float each, float amplitude) {
  std::vector<float> samples;
  const int n = static_cast<int>(each * kRate);
  for (float f : hz)
    for (int i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / kRate;
      // Rises over 220 samples, about 5 ms, so that a note does not start with a click, then
      // decays to exp(-3.5), about 3 %, by its end whatever its length.
      const float envelope = std::min(1.0f, static_cast<float>(i) / 220.0f) * std::exp(-3.5f * t / each);
      samples.push_back(amplitude * envelope * std::sin(kTwoPi * f * t));
    }
  return engine::AudioClip::FromSamples(name, std::move(samples), 1, kRate);
}

// A soft card snap: a short burst of noise falling off quickly.
std::shared_ptr<engine::AudioClip> Snap() {
  std::vector<float> samples;
  unsigned seed = 12345;
  const int n = kRate * 45 / 1000;
  for (int i = 0; i < n; ++i) {
    // Unsigned overflow wraps by definition, and the fixed seed makes the noise identical on each
    // run.
    seed = seed * 1103515245u + 12345u;
    const float noise = static_cast<float>((seed >> 16) & 0x7fff) / 16384.0f - 1;
    samples.push_back(0.35f * noise * std::exp(-static_cast<float>(i) / (n / 6.0f)));
  }
  return engine::AudioClip::FromSamples("CardSort", std::move(samples), 1, kRate);
}

// A low buzz for a refused move.
std::shared_ptr<engine::AudioClip> Buzz() {
  std::vector<float> samples;
  const int n = kRate / 5;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float square = std::sin(kTwoPi * 140 * t) > 0 ? 1.0f : -1.0f;
    samples.push_back(0.18f * square * std::min(1.0f, (n - i) / 400.0f) * std::min(1.0f, i / 200.0f));
  }
  return engine::AudioClip::FromSamples("Wrong", std::move(samples), 1, kRate);
}

// A rising chirp for a hint.
std::shared_ptr<engine::AudioClip> Chirp() {
  std::vector<float> samples;
  const int n = kRate * 15 / 100;
  float phase = 0;
  for (int i = 0; i < n; ++i) {
    const float k = static_cast<float>(i) / n;
    // Phase is summed step by step because the pitch slides from 660 towards 1100 Hz; sin(kTwoPi *
    // f * t) with this changing f would climb to about 1540 Hz.
    phase += kTwoPi * (660 + 440 * k) / kRate;
    samples.push_back(0.4f * std::sin(phase) * std::min(1.0f, (n - i) / 300.0f));
  }
  return engine::AudioClip::FromSamples("Hint", std::move(samples), 1, kRate);
}

}  // namespace

std::vector<std::shared_ptr<engine::AudioClip>> Clips() {
  return {Snap(),
          Buzz(),
          Notes("Win", {523.25f, 659.25f, 783.99f, 1046.5f}, 0.15f, 0.45f),
          Notes("Lose", {392.0f, 329.63f, 261.63f}, 0.18f, 0.45f),
          Notes("Button", {1200}, 0.05f, 0.35f),
          Notes("AutoWin", {880, 1318.5f}, 0.2f, 0.4f),
          Chirp()};
}

}  // namespace card_sounds
