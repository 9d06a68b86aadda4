#pragma once
// The cipher of a stored flag: AES-256-CBC under a PBKDF2-HMAC-SHA1 key
// (1000 iterations) with a fixed initialisation vector, zero padding and
// Base64 text. It keeps a flag from being plain text in the preferences
// file and no more: anyone with the program can read or forge it.
//
// The three values are configuration. Text enciphered under one set reads
// back only under the same set, so a build keeps the values earlier builds
// used; the built-in defaults are those values.

#include <string>
#include <string_view>

class EncryptManager {
 public:
  struct Settings {
    std::string PasswordHash = "Hx7#Qm2v";   // 8 printable ASCII characters
    std::string SaltKey = "S@lt4K3y";        // 8 printable ASCII characters
    std::string VIKey = "@1B2c3D4e5F6g7H8";  // 16 printable ASCII characters
  };

  static std::string Encrypt(std::string_view plainText);
  // "" for ""; a stored text that is not Base64 of whole blocks reads as "" with a logged error.
  static std::string Decrypt(std::string_view encryptedText);

  static const Settings& settings();
  // False (logged) when a value has the wrong length or is not printable ASCII; the old set stays.
  static bool SetSettings(const Settings& settings);
};
