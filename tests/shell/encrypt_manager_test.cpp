/*
 * Checks the text encryption that keeps stored flags unreadable: AES-256-CBC with a key derived
 * from the settings, written as Base64. Fixed vectors made with openssl tie the results to an
 * independent implementation, and further tests cover text lengths, round trips, malformed input
 * and refused settings. The settings are shared by the whole process. The fixture therefore
 * installs test values before each test and puts the defaults back afterwards, which the one test
 * without the fixture relies on.
 */
#include "shell/encrypt_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log/log.h"

namespace {

// Vectors made with the openssl command-line tool:
//   openssl kdf -keylen 32 -kdfopt digest:SHA1 -kdfopt pass:<PasswordHash> -kdfopt salt:<SaltKey>
//               -kdfopt iter:1000 PBKDF2
//   <text, zero-padded to 16 bytes> | openssl enc -aes-256-cbc -nopad -K <key> -iv <hex of VIKey> | base64
const EncryptManager::Settings kTestSettings{"TestPw01", "TestSlt1", "TestIV0123456789"};

class EncryptManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(EncryptManager::SetSettings(kTestSettings)); }
  // A default-constructed Settings holds the built-in values, so this undoes whatever a test has
  // set.
  void TearDown() override { EncryptManager::SetSettings(EncryptManager::Settings{}); }
};

struct Vector {
  const char* plain;
  const char* cipher;
};

TEST_F(EncryptManagerTest, MatchesTheReferenceVectors) {
  // The texts of 16 and 17 bytes share their first block, so their enciphered texts begin alike;
  // the longer one only adds a second block. The last entry is UTF-8 text of 11 bytes, its literal
  // split so that the letter e is not read as part of the hex escape before it.
  const Vector vectors[] = {
      {"True", "FluL+lCi7p1FOw5wbRNu0w=="},
      {"False", "CqsZz7aKodIENtGyE319ig=="},
      {"0123456789abcdef", "K5kX23e5UEGiQk0KM7Qpaw=="},
      {"0123456789abcdefg", "K5kX23e5UEGiQk0KM7Qpa6wlSwn2DkTLi3H4liGYp6w="},
      {"Gr\xc3\xbc\xc3\x9f" "e \xe2\x9c\x93", "Go1eXFkcLkBbcnVkYlauUw=="},
  };
  for (const Vector& v : vectors) {
    EXPECT_EQ(EncryptManager::Encrypt(v.plain), v.cipher) << v.plain;
    EXPECT_EQ(EncryptManager::Decrypt(v.cipher), v.plain) << v.cipher;
  }
}

// Runs without the fixture, since it needs the settings nobody has replaced.
TEST(EncryptManager, BuiltInDefaultsKeepTheirVectors) {
  // The defaults are what stored flags were written with; changing them would lose those flags.
  EXPECT_EQ(EncryptManager::settings().PasswordHash, "Hx7#Qm2v");
  EXPECT_EQ(EncryptManager::Encrypt("True"), "L63h+keKz0UKUrtoQ4p64g==");
  EXPECT_EQ(EncryptManager::Encrypt("False"), "N2msRWBAL31Bwh/kqnUwug==");
  EXPECT_EQ(EncryptManager::Decrypt("L63h+keKz0UKUrtoQ4p64g=="), "True");
}

TEST_F(EncryptManagerTest, ShapesOfTheEncipheredText) {
  EXPECT_EQ(EncryptManager::Encrypt(""), "");
  EXPECT_EQ(EncryptManager::Decrypt(""), "");
  for (const char* flag : {"True", "False"}) {
    const std::string c = EncryptManager::Encrypt(flag);
    EXPECT_EQ(c.size(), 24u);
    EXPECT_TRUE(c.ends_with("=="));
    EXPECT_EQ(EncryptManager::Encrypt(flag), c) << "fixed IV: the same text twice";
  }
  // Sixteen bytes fill one block and get no extra padding block: 16 bytes make 24 Base64
  // characters. Seventeen bytes need two blocks, and 32 bytes make 44 characters.
  EXPECT_EQ(EncryptManager::Encrypt(std::string(16, 'a')).size(), 24u);
  EXPECT_EQ(EncryptManager::Encrypt(std::string(17, 'a')).size(), 44u);
}

TEST_F(EncryptManagerTest, RoundTrips) {
  // The long text is exactly 48 bytes, so it has no padding to strip. The one ending in a space
  // shows that only NULs are cut from the end, not blanks.
  for (const std::string text : {"x", "True", "a longer text that spans three blocks of sixteen",
                                 "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82", "trailing space "}) {
    EXPECT_EQ(EncryptManager::Decrypt(EncryptManager::Encrypt(text)), text);
  }
  // Trailing NULs are the padding's and cannot come back.
  EXPECT_EQ(EncryptManager::Decrypt(EncryptManager::Encrypt(std::string("ab\0\0", 4))), "ab");
}

TEST_F(EncryptManagerTest, MalformedStoredTextReadsAsEmptyWithALoggedError) {
  const char* malformed[] = {
      "not base64!",
      "FluL+lCi7p1FOw5wbRNu0w=",   // wrong length
      "FluL+lCi7p1FOw5wbRNu",      // 15 bytes
      "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=",  // 29 bytes: not whole blocks
      "FluL+lCi7p1FOw5w\nbRNu0w==",
      " FluL+lCi7p1FOw5wbRNu0w==",
      "FluL+lCi7p1F=w5wbRNu0w==",  // fill in the middle
      "====",
  };
  for (const char* text : malformed) {
    // A new capture for each text, so an error logged for an earlier one can't satisfy the check.
    engine::ScopedLogCapture log;
    EXPECT_EQ(EncryptManager::Decrypt(text), "") << text;
    EXPECT_TRUE(log.ContainsError("EncryptManager")) << text;
  }
}

// Only the password differs, which is enough to change the key.
TEST_F(EncryptManagerTest, OtherSettingsGiveOtherTextAndReadBackAsSomethingElse) {
  const std::string stored = EncryptManager::Encrypt("True");
  ASSERT_TRUE(EncryptManager::SetSettings(EncryptManager::Settings{"OtherPw1", "TestSlt1", "TestIV0123456789"}));
  EXPECT_NE(EncryptManager::Encrypt("True"), stored);
  engine::ScopedLogCapture log;
  const std::string read = EncryptManager::Decrypt(stored);
  EXPECT_NE(read, "True");
  EXPECT_FALSE(log.ContainsError()) << "a wrong key is not detectable, only wrong";
}

// One flaw each: a password too short, an IV of 15 characters instead of 16, and a password of the
// right length with a control character. A refusal leaves the earlier settings in force.
TEST_F(EncryptManagerTest, SettingsOfTheWrongShapeAreRefused) {
  engine::ScopedLogCapture log;
  EXPECT_FALSE(EncryptManager::SetSettings({"short", "TestSlt1", "TestIV0123456789"}));
  EXPECT_FALSE(EncryptManager::SetSettings({"TestPw01", "TestSlt1", "TestIV012345678"}));
  EXPECT_FALSE(EncryptManager::SetSettings({"TestPw0\x01", "TestSlt1", "TestIV0123456789"}));
  EXPECT_EQ(EncryptManager::settings().PasswordHash, "TestPw01");
  EXPECT_TRUE(log.ContainsError());
}

}  // namespace
