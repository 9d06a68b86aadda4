/*
 * Turns text into Base64 of enciphered blocks and back, calling OpenSSL through function pointers
 * bound at run time. Encrypt fills the text with zero bytes to whole blocks, runs RunCipher and
 * encodes the result; Decrypt decodes, runs the same function the other way and strips the zeros.
 * Both work with the one Derived held by Current(), which SetSettings replaces only after a
 * successful derivation. A failed step is logged and gives an empty string.
 */
#include "shell/encrypt_manager.h"

#include <openssl/evp.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/log/log.h"
#include "engine/platform/shared_library.h"
#include "engine/resources/utf8.h"

namespace {

// The cipher library is opened at the first value enciphered or read back, not when
// the program starts: most runs store no enciphered value, and loading it costs 1.4 MB.
struct CryptoApi {
  // The pointer types come from the OpenSSL declarations through decltype, which calls nothing and
  // needs no link to the library, yet keeps each signature in step with the header.
  decltype(&::PKCS5_PBKDF2_HMAC_SHA1) Pbkdf2HmacSha1 = nullptr;
  decltype(&::EVP_CIPHER_CTX_new) CipherContextNew = nullptr;
  decltype(&::EVP_CIPHER_CTX_free) CipherContextFree = nullptr;
  decltype(&::EVP_CIPHER_CTX_set_padding) CipherContextSetPadding = nullptr;
  decltype(&::EVP_aes_256_cbc) Aes256Cbc = nullptr;
  decltype(&::EVP_CipherInit_ex) CipherInit = nullptr;
  decltype(&::EVP_CipherUpdate) CipherUpdate = nullptr;
  decltype(&::EVP_CipherFinal_ex) CipherFinal = nullptr;
  decltype(&::EVP_EncodeBlock) EncodeBlock = nullptr;
  decltype(&::EVP_DecodeBlock) DecodeBlock = nullptr;
};

// Each lookup stands left of "&& ok", so it runs even after an earlier one failed, and a single
// failure keeps the result false.
bool Bind(const engine::SharedLibrary& lib, CryptoApi& a, std::string& e) {
  bool ok = lib.Bind("PKCS5_PBKDF2_HMAC_SHA1", a.Pbkdf2HmacSha1, e);
  ok = lib.Bind("EVP_CIPHER_CTX_new", a.CipherContextNew, e) && ok;
  ok = lib.Bind("EVP_CIPHER_CTX_free", a.CipherContextFree, e) && ok;
  ok = lib.Bind("EVP_CIPHER_CTX_set_padding", a.CipherContextSetPadding, e) && ok;
  ok = lib.Bind("EVP_aes_256_cbc", a.Aes256Cbc, e) && ok;
  ok = lib.Bind("EVP_CipherInit_ex", a.CipherInit, e) && ok;
  ok = lib.Bind("EVP_CipherUpdate", a.CipherUpdate, e) && ok;
  ok = lib.Bind("EVP_CipherFinal_ex", a.CipherFinal, e) && ok;
  ok = lib.Bind("EVP_EncodeBlock", a.EncodeBlock, e) && ok;
  ok = lib.Bind("EVP_DecodeBlock", a.DecodeBlock, e) && ok;
  return ok;
}

// Null, logged once, when the library cannot be opened: every value then fails to encipher or read.
const CryptoApi* Crypto() {
  static bool reported = false;
  std::string error;
  const CryptoApi* api = engine::LoadApiOnce<CryptoApi>("libcrypto.so.3", error, &Bind);
  if (!api && !reported) {
    reported = true;
    engine::Log::Error("EncryptManager: the cipher library cannot be opened: " + error);
  }
  return api;
}

// Part of the stored format: another count gives another key, and values already saved would no
// longer read back.
constexpr int kIterations = 1000;
// The AES block size in bytes; input to RunCipher must be a multiple of it.
constexpr size_t kBlock = 16;

// The settings stay beside the key made from them, so settings() reports the set in use. The key
// may be used only while ok is true, which RunCipher checks.
struct Derived {
  EncryptManager::Settings settings;
  std::array<unsigned char, 32> key{};
  std::array<unsigned char, 16> iv{};
  bool ok = false;
};

// Accepts space (0x20) to tilde (0x7e). Bytes from 0x80 up fail whether char is signed or not:
// they are negative in one case and above 0x7e in the other.
bool IsPrintableAscii(const std::string& s, size_t length) {
  if (s.size() != length) return false;
  for (char c : s)
    if (c < 0x20 || c > 0x7e) return false;
  return true;
}

Derived Derive(const EncryptManager::Settings& s) {
  Derived d;
  d.settings = s;
  const CryptoApi* crypto = Crypto();
  if (!crypto) return d;
  d.ok = crypto->Pbkdf2HmacSha1(s.PasswordHash.data(), static_cast<int>(s.PasswordHash.size()),
                                reinterpret_cast<const unsigned char*>(s.SaltKey.data()),
                                static_cast<int>(s.SaltKey.size()), kIterations, static_cast<int>(d.key.size()),
                                d.key.data()) == 1;
  // Reads exactly 16 characters, so VIKey must have at least that many. SetSettings checks the
  // length before it calls Derive, and the default has 16.
  std::copy(s.VIKey.begin(), s.VIKey.begin() + static_cast<std::ptrdiff_t>(d.iv.size()), d.iv.begin());
  return d;
}

// The key is derived once per set of values, not on every call.
Derived& Current() {
  // Built from the default settings on first use. The reference lets SetSettings put a new set in
  // its place.
  static Derived current = Derive(EncryptManager::Settings{});
  return current;
}

// Owns the context, so each early return in RunCipher frees it; OpenSSL accepts null in the free
// call. Do not copy one, or the same context is freed twice.
struct CipherContext {
  explicit CipherContext(const CryptoApi& api) : api(api), ctx(api.CipherContextNew()) {}
  ~CipherContext() { api.CipherContextFree(ctx); }
  const CryptoApi& api;
  EVP_CIPHER_CTX* ctx;
};

// Whole blocks in, whole blocks out, no padding of its own.
bool RunCipher(bool encrypt, const Derived& d, const std::vector<unsigned char>& in, std::vector<unsigned char>& out) {
  const CryptoApi* crypto = Crypto();
  if (!crypto || !d.ok) return false;
  CipherContext c(*crypto);
  if (!c.ctx) return false;
  if (crypto->CipherInit(c.ctx, crypto->Aes256Cbc(), nullptr, d.key.data(), d.iv.data(), encrypt ? 1 : 0) != 1)
    return false;
  // With its own padding on, OpenSSL would turn 16 bytes into 32 when enciphering and would expect
  // its own padding bytes, not zeros, when deciphering.
  crypto->CipherContextSetPadding(c.ctx, 0);
  // OpenSSL may write up to one block more than it was given, hence the spare room; the resize
  // below cuts it to the bytes really written.
  out.assign(in.size() + kBlock, 0);
  int n = 0, tail = 0;
  if (crypto->CipherUpdate(c.ctx, out.data(), &n, in.data(), static_cast<int>(in.size())) != 1) return false;
  if (crypto->CipherFinal(c.ctx, out.data() + n, &tail) != 1) return false;
  out.resize(static_cast<size_t>(n + tail));
  return true;
}

bool IsBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Standard Base64 with its "=" fill, nothing else (no white space, no line breaks).
bool DecodeBase64(std::string_view text, std::vector<unsigned char>& out) {
  if (text.size() % 4 != 0) return false;
  size_t fill = 0;
  // Counts the "=" at the end: "TWE=" gives 1, "TQ==" gives 2. Any further "=" fails the character
  // check, as in "T===", where the second character is refused.
  if (!text.empty() && text.back() == '=') fill = (text.size() >= 2 && text[text.size() - 2] == '=') ? 2 : 1;
  for (size_t i = 0; i < text.size() - fill; ++i)
    if (!IsBase64Char(text[i])) return false;
  const CryptoApi* crypto = Crypto();
  if (!crypto) return false;
  out.assign(text.size() / 4 * 3, 0);
  const int n = crypto->DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return false;
  // DecodeBlock counts the fill as decoded bytes: "TQ==" returns 3, and taking off the fill of 2
  // leaves the one real byte.
  out.resize(static_cast<size_t>(n) - fill);
  return true;
}

// Invalid UTF-8 becomes U+FFFD: a wrong key yields odd characters, not a failure.
std::string SanitizeUtf8(const std::vector<unsigned char>& bytes) {
  return engine::ToValidUtf8({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

}  // namespace

const EncryptManager::Settings& EncryptManager::settings() { return Current().settings; }

bool EncryptManager::SetSettings(const Settings& settings) {
  if (!IsPrintableAscii(settings.PasswordHash, 8) || !IsPrintableAscii(settings.SaltKey, 8) ||
      !IsPrintableAscii(settings.VIKey, 16)) {
    engine::Log::Error("EncryptManager: the cipher settings need 8, 8 and 16 printable ASCII characters");
    return false;
  }
  // Derived into a local first, so a failure leaves the current key and settings untouched.
  Derived next = Derive(settings);
  if (!next.ok) {
    engine::Log::Error("EncryptManager: key derivation failed");
    return false;
  }
  Current() = next;
  return true;
}

std::string EncryptManager::Encrypt(std::string_view plainText) {
  std::vector<unsigned char> in(plainText.begin(), plainText.end());
  in.resize((in.size() + kBlock - 1) / kBlock * kBlock, 0);  // zero padding; "" stays empty
  // Empty text has no blocks and is stored as empty text, which Decrypt returns as "" without an
  // error.
  if (in.empty()) return {};
  std::vector<unsigned char> out;
  if (!RunCipher(true, Current(), in, out)) {
    engine::Log::Error("EncryptManager: encryption failed");
    return {};
  }
  // Base64 writes 4 characters for each 3 bytes begun: 16 bytes need 4 * (18 / 3) = 24.
  // EncodeBlock also writes a closing null, which lands on the string's own terminator.
  std::string text(4 * ((out.size() + 2) / 3), '\0');
  const int n = Crypto()->EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), out.data(), static_cast<int>(out.size()));
  text.resize(static_cast<size_t>(n));
  return text;
}

// Zero bytes at the end are taken for padding, so text that itself ended in them comes back
// shorter.
std::string EncryptManager::Decrypt(std::string_view encryptedText) {
  if (encryptedText.empty()) return {};
  std::vector<unsigned char> cipher;
  if (!DecodeBase64(encryptedText, cipher) || cipher.empty() || cipher.size() % kBlock != 0) {
    engine::Log::Error("EncryptManager: the stored text is not an enciphered value");
    return {};
  }
  std::vector<unsigned char> plain;
  if (!RunCipher(false, Current(), cipher, plain)) {
    engine::Log::Error("EncryptManager: decryption failed");
    return {};
  }
  while (!plain.empty() && plain.back() == 0) plain.pop_back();
  return SanitizeUtf8(plain);
}
