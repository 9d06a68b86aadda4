// The enciphered flag as stored in preferences.
#include "shell/encrypt_manager.h"
#include "tests/fuzz/fuzz_target.h"

FUZZ_TARGET(cipher) {
  const std::string plain = EncryptManager::Decrypt(fuzz::Text(data, size));
  (void)EncryptManager::Encrypt(plain);
}
