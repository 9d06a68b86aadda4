/*
 * Sorts an address by its prefix into a store, https or mail form, or refuses it, and hands what
 * passes to a launcher as one program argument. CheckAddress is the gate for both openers' Open,
 * and Map applies it a second time to the store page it builds. Compose takes another path:
 * MailtoAddress checks the recipient and encodes the texts, since the query it adds would fail
 * CheckAddress. SpawnProgram starts the process and records its pid in a list guarded by a mutex,
 * which the next call sweeps before it starts anything.
 */
#include "engine/services/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <mutex>

#include "engine/log/log.h"
#include "engine/services/device_bridge.h"

extern char** environ;

namespace engine {
namespace {

// Counted in bytes and inclusive: 4096 passes, 4097 is refused.
constexpr size_t kMaxAddressLength = 4096;
constexpr std::string_view kStoreDetails = "market://details?id=";
constexpr std::string_view kStoreSearch = "market://search?id=";

CheckedAddress Refuse(std::string reason) { return {AddressKind::Refused, {}, std::move(reason)}; }

bool HasPrefixIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// Colon and brackets admit a port and an IPv6 literal, as in "[::1]:8080". The cast matters
// because the cctype functions are undefined for negative char values.
bool IsHostCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
}

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Unreserved characters, "+" and complete %XX escapes: a value that goes into a query unchanged.
bool IsPlainQueryValue(std::string_view value) {
  if (value.empty()) return false;
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '~' || c == '+') continue;
    // The bound keeps both digits inside the value: for "a%2" the percent sign is at 1, 1 + 2 < 3
    // is false, and the value is refused.
    if (c == '%' && i + 2 < value.size() && IsHex(value[i + 1]) && IsHex(value[i + 2])) {
      // Skips the two digits; the loop's own increment then steps past the percent sign.
      i += 2;
      continue;
    }
    return false;
  }
  return true;
}

}  // namespace

CheckedAddress CheckAddress(std::string_view address) {
  if (address.empty()) return Refuse("empty address");
  if (address.size() > kMaxAddressLength) return Refuse("address too long");
  for (char c : address) {
    // As a signed char, a UTF-8 byte of 0x80 or more would be negative and count as a control
    // below; unsigned, it passes this loop and is left to the checks of each form.
    const auto u = static_cast<unsigned char>(c);
    // Spaces, controls and quotes never belong in an address; the opener gets it verbatim.
    if (u <= 0x20 || u == 0x7f || c == '"' || c == '\\' || c == '<' || c == '>' || c == '`')
      return Refuse("address holds a character that needs escaping");
  }
  if (address.starts_with(kStoreDetails)) {
    const std::string_view id = address.substr(kStoreDetails.size());
    if (!IsValidPackageName(id)) return Refuse("store address without a package name");
    return {AddressKind::StoreDetails, std::string(id), {}};
  }
  if (address.starts_with(kStoreSearch)) {
    const std::string_view id = address.substr(kStoreSearch.size());
    if (!IsPlainQueryValue(id)) return Refuse("store search without a plain name");
    return {AddressKind::StoreSearch, std::string(id), {}};
  }
  if (HasPrefixIgnoringCase(address, "https://")) {
    const std::string_view rest = address.substr(8);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // A user part ("https://good@evil") only serves to mislead.
    if (authority.empty() || authority.find('@') != std::string_view::npos) return Refuse("https address without a plain host");
    for (char c : authority)
      if (!IsHostCharacter(c)) return Refuse("https address without a plain host");
    return {AddressKind::Https, std::string(address), {}};
  }
  if (HasPrefixIgnoringCase(address, "mailto:")) {
    if (!IsPlainMailAddress(address.substr(7))) return Refuse("mail link that is not a plain address");
    return {AddressKind::Mailto, std::string(address), {}};
  }
  return Refuse("scheme not allowed");
}

bool IsPlainMailAddress(std::string_view address) {
  // Finds the first "@"; a second one lands in the host part, whose loop rejects it.
  const size_t at = address.find('@');
  if (at == 0 || at == std::string_view::npos || at + 1 == address.size()) return false;
  const std::string_view local = address.substr(0, at), host = address.substr(at + 1);
  for (char c : local)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-' && c != '+') return false;
  for (char c : host)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
  return true;
}

std::string MailtoAddress(const MailDraft& draft) {
  if (!IsPlainMailAddress(draft.recipient)) return {};
  return "mailto:" + draft.recipient + "?subject=" + PercentEncode(draft.subject) + "&body=" + PercentEncode(draft.body);
}

// Works byte by byte, so a multi-byte UTF-8 character becomes several escapes: bytes C3 A9 give
// "%C3%A9". A percent sign is encoded too, so encoding a text twice changes it again.
std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  return out;
}

namespace {

std::mutex g_childrenMutex;
// Pids started by SpawnProgram and not yet collected; touch it only with g_childrenMutex held.
std::vector<pid_t> g_children;

// Openers hand the address to the desktop and exit; collect them so they do not linger as zombies.
void ReapFinishedChildren() {
  std::lock_guard lock(g_childrenMutex);
  for (auto it = g_children.begin(); it != g_children.end();) {
    int status = 0;
    // WNOHANG keeps this from blocking: 0 means the child still runs and stays listed. A negative
    // result also drops the entry, as there is nothing left to wait for under that pid.
    const pid_t r = waitpid(*it, &status, WNOHANG);
    if (r == *it || r < 0)
      it = g_children.erase(it);
    else
      ++it;
  }
}

}  // namespace

bool SpawnProgram(const std::vector<std::string>& argv) {
  // Runs before the lock below is taken, because it locks the same non-recursive mutex itself.
  ReapFinishedChildren();
  if (argv.empty()) return false;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers borrow from argv's strings, which outlive the spawn call. The cast only satisfies
  // the POSIX signature.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // The argument array must end in a null pointer.
  args.push_back(nullptr);
  pid_t pid = 0;
  // Looks the program up in PATH and returns the error number directly rather than through errno.
  // Success means a child was started, not that it managed to open anything.
  const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (rc != 0) {
    Log::Error("Cannot start " + argv[0] + ": error " + std::to_string(rc));
    return false;
  }
  std::lock_guard lock(g_childrenMutex);
  g_children.push_back(pid);
  return true;
}

DesktopUrlOpener::DesktopUrlOpener(DesktopUrlSettings settings, ProgramLauncher launcher)
    : settings_(std::move(settings)), launcher_(std::move(launcher)) {}

// Has no side effects and does not log; an empty string is its only sign of refusal.
std::string DesktopUrlOpener::Map(std::string_view address) const {
  const CheckedAddress checked = CheckAddress(address);
  std::string page;
  switch (checked.kind) {
    case AddressKind::Refused: return {};
    case AddressKind::StoreDetails: page = settings_.storeDetailsPage + PercentEncode(checked.argument); break;
    // Already a plain query value (checked above), so it goes in as it is.
    case AddressKind::StoreSearch: page = settings_.storeSearchPage + checked.argument; break;
    case AddressKind::Https:
    // Both forms were checked whole, so they go out unchanged and skip the page check below.
    case AddressKind::Mailto: return checked.argument;
  }
  // A misconfigured store page must not smuggle another scheme through the mapping.
  return CheckAddress(page).kind == AddressKind::Https ? page : std::string();
}

bool DesktopUrlOpener::Open(std::string_view address) {
  const CheckedAddress checked = CheckAddress(address);
  if (checked.kind == AddressKind::Refused) {
    Log::Warning("Refused to open an address (" + checked.reason + ")");
    return false;
  }
  // Refused addresses have already returned, so an empty result here comes from the check on the
  // built store page.
  const std::string target = Map(address);
  if (target.empty()) {
    Log::Warning("Refused to open a store address: the configured store page is not https");
    return false;
  }
  return Launch(target);
}

bool DesktopUrlOpener::Compose(const MailDraft& draft) {
  const std::string target = MailtoAddress(draft);
  if (target.empty()) {
    Log::Warning("Refused to compose a mail: the recipient is not a plain address");
    return false;
  }
  return Launch(target);
}

bool DesktopUrlOpener::Launch(const std::string& target) {
  // Counts as success, so headless callers follow the same path as after a real launch.
  if (!launcher_) {
    Log::Info("Open " + target);
    return true;
  }
  // The target is a single argv element, so no shell splits or expands it.
  return launcher_({settings_.opener, target});
}

bool FakeUrlOpener::Open(std::string_view address) {
  // Applies the address rules but no mapping: a store address is recorded in its market form, not
  // as a web page.
  if (!IsOpenableAddress(address)) {
    refused_.emplace_back(address);
    return false;
  }
  opened_.emplace_back(address);
  return true;
}

bool FakeUrlOpener::Compose(const MailDraft& draft) {
  std::string target = MailtoAddress(draft);
  if (target.empty()) {
    refused_.push_back("mailto:" + draft.recipient);
    return false;
  }
  opened_.push_back(std::move(target));
  return true;
}

}  // namespace engine
