#pragma once
// Opening an address: a store page, a web page or a mail composer. Only the
// forms below are opened; anything else is refused and logged, because the
// addresses come from downloaded lists as much as from our own code.
//   market://details?id=<package>   an app's store page
//   market://search?id=<name>       a publisher's apps
//   https://...                     a web page
//   mailto:<plain address>          a mail composer, with no query: a
//                                   downloaded link could otherwise add
//                                   recipients or attach a local file
// A mail our own code writes (subject and body) goes through Compose, which
// builds the address itself from a checked recipient and encoded texts.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AddressKind { Refused, StoreDetails, StoreSearch, Https, Mailto };

struct CheckedAddress {
  AddressKind kind = AddressKind::Refused;
  std::string argument;  // the id of a store address; the whole address otherwise
  std::string reason;    // why it was refused
};

// The address rules, shared by every opener and by code that keeps
// addresses for later (a list of promoted apps).
CheckedAddress CheckAddress(std::string_view address);
inline bool IsOpenableAddress(std::string_view address) { return CheckAddress(address).kind != AddressKind::Refused; }

// Percent-encoding of everything but unreserved characters (RFC 3986).
std::string PercentEncode(std::string_view text);

// "name@host" with plain characters only (no query, no second "@").
bool IsPlainMailAddress(std::string_view address);

struct MailDraft {
  std::string recipient;
  std::string subject;
  std::string body;
};
// "mailto:<recipient>?subject=...&body=..." with both texts percent-encoded;
// empty when the recipient is not a plain mail address.
std::string MailtoAddress(const MailDraft& draft);

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False when the address was refused or could not be handed on.
  virtual bool Open(std::string_view address) = 0;
  // Opens a mail composer with our own subject and body; false when the
  // recipient is not a plain address or the composer could not be started.
  virtual bool Compose(const MailDraft& draft) = 0;
};

// Starts a program with an argument vector, never through a shell.
using ProgramLauncher = std::function<bool(const std::vector<std::string>& argv)>;
// posix_spawnp; children are reaped by the next launches and at exit.
bool SpawnProgram(const std::vector<std::string>& argv);

struct DesktopUrlSettings {
  // Store addresses become these https pages, followed by the percent-encoded id.
  std::string storeDetailsPage = "https://store.example.org/details?id=";
  std::string storeSearchPage = "https://store.example.org/search?q=";
  std::string opener = "xdg-open";
};

class DesktopUrlOpener final : public UrlOpener {
 public:
  // Without a launcher the address is only logged (headless runs).
  explicit DesktopUrlOpener(DesktopUrlSettings settings = {}, ProgramLauncher launcher = {});

  bool Open(std::string_view address) override;
  bool Compose(const MailDraft& draft) override;
  // The address handed to the opener, empty when refused.
  std::string Map(std::string_view address) const;

  DesktopUrlSettings& settings() { return settings_; }
  void SetLauncher(ProgramLauncher launcher) { launcher_ = std::move(launcher); }

 private:
  bool Launch(const std::string& target);

  DesktopUrlSettings settings_;
  ProgramLauncher launcher_;
};

// Records what was opened; refuses what the rules refuse, like the real one.
class FakeUrlOpener final : public UrlOpener {
 public:
  bool Open(std::string_view address) override;
  // Records the composed mailto address among the opened ones.
  bool Compose(const MailDraft& draft) override;
  const std::vector<std::string>& opened() const { return opened_; }
  const std::vector<std::string>& refused() const { return refused_; }
  void Clear() {
    opened_.clear();
    refused_.clear();
  }

 private:
  std::vector<std::string> opened_, refused_;
};

}  // namespace engine
