/*
 * Runs the overlay of promoted apps, from fetching the list to opening a store link. DownloadList
 * gets the text over https or from a local file, TakeList parses it into the catalogue, and
 * DownloadIcon fills one icon for each app. Update drives retries and rotation from a single
 * timer, and PutIcon copies an app's icon and name into a slot. _indexAds and idadsbanner remember
 * which app the slots and the banner show, and taps open exactly those. A new list raises
 * generation_, which makes downloads begun for the old list stop.
 */
#include "shell/my_ads.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iterator>
#include <string>

#include "core/input/modal_input.h"
#include "core/static_instance.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/prefs/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/image_codec.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/routine/routine.h"
#include "engine/services/services.h"
#include "shell/ads_all.h"
#include "core/layout/text_fit.h"
#include "shell/my_tip_view.h"
#include "shell/shell_settings.h"

namespace {

constexpr double kMaxIconBackOffSeconds = 60;

// "com.example." for "com.example.collection": the maker's own packages.
std::string MakerPrefix(const std::string& appId) {
  const size_t first = appId.find('.');
  if (first == std::string::npos) return {};
  const size_t second = appId.find('.', first + 1);
  // An id with one dot is taken whole, so "com.example" gives "com.example."; an id with no dot
  // gives an empty prefix.
  return second == std::string::npos ? appId + "." : appId.substr(0, second + 1);
}

}  // namespace

std::string DataGame::url() { return shell::Settings().promotionListUrl; }

MyAds* MyAds::GetInstance() {
  // The search lets callers reach the overlay before its Awake has claimed the instance. The
  // result can still be null, so callers test it.
  if (!instance_) instance_ = engine::FindObjectOfType<MyAds>(true);
  return instance_.get();
}

void MyAds::Awake() { core::ClaimStaticInstance(instance_, *this); }

void MyAds::OnDestroy() {
  // The waiting routines belong to this component, so nobody would be left to use the answers.
  if (listRequest_) listRequest_->Abort();
  for (Icon& icon : icons_)
    if (icon.request) icon.request->Abort();
  core::ReleaseStaticInstance(instance_, *this);
}

void MyAds::Start() {
  if (instance_.get() != this) return;
  for (size_t s = 0; s < kSlots; ++s) {
    const engine::GameObject* slot = WERE_APP_APPEAR[s].get();
    if (!slot) continue;
    // The scene's child order is the contract here: child 0 carries the icon and child 1 the name.
    // A slot with fewer children just keeps an empty reference.
    if (slot->ChildCount() > 0) APP_APPEAR_Image[s] = slot->ChildAt(0)->GetComponent<engine::Image>();
    if (slot->ChildCount() > 1) APP_APPEAR_Text[s] = slot->ChildAt(1)->GetComponent<engine::Text>();
    // Read before any name is fitted, because fitting may change the label's font size and this
    // value is the upper limit for every later fit.
    if (const engine::Text* name = APP_APPEAR_Text[s].get()) nameSizes_[s] = name->fontSize();
  }
  // No icon has been loaded yet, so this turns off the picture and card of slots that would
  // otherwise show as blank boxes.
  for (int s = 0; s < kSlots; ++s) RefreshSlotLook(s);
  slotsGroup_ = GetComponent<engine::CanvasGroup>();
  if (!slotsGroup_) slotsGroup_ = &gameObject().AddComponent<engine::CanvasGroup>();
  FollowModalPopups();
  StartCoroutine(DownloadList());
}

void MyAds::LateUpdate() { FollowModalPopups(); }

void MyAds::FollowModalPopups() {
  engine::CanvasGroup* group = slotsGroup_.get();
  if (!group) return;
  // An open modal pop-up hides the slots through the group's alpha and raycasts, not through
  // SetActive, so which slots are switched on is kept for when it closes.
  const bool reachable = !core::ModalInput::IsOpen();
  // This runs every frame, so nothing is written when the group is already in the wanted state.
  if (group->blocksRaycasts() == reachable && group->alpha() == (reachable ? 1.0f : 0.0f)) return;
  group->SetAlpha(reachable ? 1.0f : 0.0f);
  group->SetBlocksRaycasts(reachable);
  group->SetInteractable(reachable);
}

bool MyAds::slotsReachable() const {
  const engine::CanvasGroup* group = slotsGroup_.get();
  return !group || (group->blocksRaycasts() && group->alpha() > 0);
}

PromotionListLimits MyAds::Limits() const {
  PromotionListLimits limits;
  const std::string& configured = shell::Settings().promotedPackagePrefix;
  // A configured prefix wins over the one derived from the running app's id.
  limits.requiredPackagePrefix = configured.empty() ? MakerPrefix(engine::Services::device().appId()) : configured;
  return limits;
}

// --- slots ---

void MyAds::Show(int slot) {
  for (int s = 0; s < kSlots; ++s) {
    engine::GameObject* object = WERE_APP_APPEAR[static_cast<size_t>(s)].get();
    if (!object) continue;
    if (s == slot)
      object->SetActive(true);
    else if (s != SHOW_Banner)
      object->SetActive(false);
  }
}

// No slot has the number -1, so Show switches off every slot except the banner, which it only ever
// touches when asked for by number.
void MyAds::HideAll() { Show(-1); }

void MyAds::Hide(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  if (engine::GameObject* object = WERE_APP_APPEAR[static_cast<size_t>(slot)].get()) object->SetActive(false);
}

bool MyAds::IsSlotShown(int slot) const {
  if (slot < 0 || slot >= kSlots) return false;
  const engine::GameObject* object = WERE_APP_APPEAR[static_cast<size_t>(slot)].get();
  return object && object->activeSelf();
}

engine::Routine MyAds::ShowDelayIE(int slot) {
  if (slot < 0 || slot >= kSlots) {
    HideAll();
    co_return;
  }
  // The wait sits inside the loop, so slots before the chosen one are hidden at once and later
  // ones only after the next frame. For slot 1, slot 0 goes off now; a frame later slot 1 comes on
  // and the rest, except the banner, go off.
  for (int s = 0; s < kSlots; ++s) {
    if (s == slot) {
      co_await engine::NextFrame{};
      if (engine::GameObject* object = WERE_APP_APPEAR[static_cast<size_t>(s)].get()) object->SetActive(true);
    } else if (s != SHOW_Banner) {
      Hide(s);
    }
  }
}

void MyAds::ShowDelay(int slot) {
  if (!isActiveAndEnabled()) {
    // A hidden overlay runs no routines; its slots are hidden with it anyway.
    HideAll();
    return;
  }
  StartCoroutine(ShowDelayIE(slot));
}

void MyAds::PutIcon(int slot, int app) {
  const auto at = static_cast<size_t>(slot);
  if (engine::Image* image = APP_APPEAR_Image[at].get()) image->SetSprite(SpriteAdsGame(app));
  if (engine::Text* name = APP_APPEAR_Text[at].get()) {
    // Names come from the downloaded list, so any markup in them is drawn as plain characters
    // instead of being interpreted.
    name->SetSupportRichText(false);
    // The fit starts from the size saved in Start; using the label's present size would let one
    // long name shrink all the names after it.
    core::FitTextToLabel(*name, catalog_.app(app).Name, nameSizes_[at], core::TextFit::Wrapped);
  }
  RefreshSlotLook(slot);
}

void MyAds::RefreshSlotLook(int slot) {
  const auto at = static_cast<size_t>(slot);
  engine::Image* image = APP_APPEAR_Image[at].get();
  const bool content = image && image->sprite();
  if (image) image->SetEnabled(content);
  // The card behind the icon follows it, so a slot with no sprite draws neither, even while its
  // object is active.
  if (engine::GameObject* object = WERE_APP_APPEAR[at].get())
    if (auto* card = object->GetComponent<engine::Image>()) card->SetEnabled(content);
}

engine::SpritePtr MyAds::SpriteAdsGame(int i) const {
  if (i < 0 || i >= static_cast<int>(icons_.size())) return nullptr;
  return icons_[static_cast<size_t>(i)].sprite;
}

bool MyAds::iconRequestInFlight(int i) const {
  return i >= 0 && i < static_cast<int>(icons_.size()) && icons_[static_cast<size_t>(i)].request != nullptr;
}

// --- the list ---

void MyAds::InitAds() { StartCoroutine(DownloadList()); }

engine::Routine MyAds::DownloadList() {
  co_await engine::WaitForEndOfFrame{};
  const std::string url = DataGame::url();
  // A pending request blocks a second one, so InitAds, Start and the retry in Update cannot fetch
  // the list twice at the same time.
  if (url.empty() || listRequest_) co_return;
  if (!url.starts_with("https://")) {
    // Not a web address: a list of our own, read through the same parser and caps.
    if (std::optional<std::string> text = ReadLocalFile(url, Limits().maxBytes))
      TakeList(*text, true);
    else
      engine::Log::Error("MyAds: the promotion list is neither an https address nor a readable local list");
    co_return;
  }
  engine::RequestOptions options = engine::RequestOptions::Text();
  options.maxBytes = Limits().maxBytes;
  options.httpsOnly = true;
  std::shared_ptr<engine::WebRequest> request = engine::Services::network().Get(url, options);
  listRequest_ = request;
  // The frame holds the request; the wait only looks at it.
  co_await engine::WaitUntil([pending = request.get()] { return pending->isDone(); });
  // Released before the result is judged, so that after a failure Update is free to ask again. A
  // failed fetch leaves the present catalogue in use.
  if (listRequest_ == request) listRequest_.reset();
  if (!request->succeeded()) {
    engine::Log::Error("MyAds: the promotion list did not arrive: " + request->error());
    co_return;
  }
  TakeList(request->body(), false);
}

// Looks for the file first beside the stored preferences and then in the resource folder, so a
// copy in the first place wins. An absent name or something other than a regular file moves on to
// the next folder; a link or an oversized file ends the search with nothing.
std::optional<std::string> MyAds::ReadLocalFile(std::string_view path, size_t maxBytes) {
  if (!engine::Resources::IsSafePath(path)) return std::nullopt;
  std::vector<std::filesystem::path> roots;
  const engine::Preferences& prefs = engine::Preferences::Current();
  if (prefs.IsPersistent()) roots.push_back(prefs.file().parent_path());
  roots.push_back(engine::Resources::root());
  std::vector<std::string> steps;
  for (const std::filesystem::path& step : std::filesystem::path(std::string(path)))
    if (!step.empty() && step != ".") steps.push_back(step.string());
  if (steps.empty()) return std::nullopt;
  for (const std::filesystem::path& root : roots) {
    // Every step below the folder is opened without following a link, so a
    // link put into the data folder cannot lead the read to a file elsewhere.
    int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Walks down one name at a time, with fd as the folder reached so far. For "ads/list.txt" it
    // opens the root, then "ads" as a directory, then "list.txt" as the file; any failure leaves
    // fd negative and ends the loop.
    for (size_t i = 0; fd >= 0 && i < steps.size(); ++i) {
      const bool last = i + 1 == steps.size();
      // Non-blocking, so a pipe under the name cannot hang the frame; it is refused below.
      const int next = ::openat(fd, steps[i].c_str(),
                                (last ? O_RDONLY | O_NONBLOCK : O_RDONLY | O_DIRECTORY) | O_NOFOLLOW | O_CLOEXEC);
      struct stat link {};
      // A failed open alone does not tell a link from an absent name, and the two are treated
      // differently. The entry itself is looked at through the parent descriptor, so this has to
      // come before that descriptor is closed.
      const bool isLink = next < 0 && ::fstatat(fd, steps[i].c_str(), &link, AT_SYMLINK_NOFOLLOW) == 0 &&
                          S_ISLNK(link.st_mode);
      ::close(fd);
      fd = next;
      if (isLink) {
        engine::Log::Error("MyAds: " + std::string(path) + " goes through a link in " + root.string() +
                           "; local lists and icons are read only from files inside their folder");
        return std::nullopt;
      }
    }
    if (fd < 0) continue;
    struct stat info {};
    // Asked of the open descriptor and not of the path, so the type and size belong to the very
    // file that is read below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      ::close(fd);
      continue;
    }
    if (static_cast<uintmax_t>(info.st_size) > maxBytes) {
      ::close(fd);
      engine::Log::Error("MyAds: " + std::string(path) + " is larger than " + std::to_string(maxBytes) + " bytes");
      return std::nullopt;
    }
    std::string bytes;
    char buffer[16 * 1024];
    for (;;) {
      // Each pass adds at most 16 KiB, so a growing file can exceed maxBytes by no more than one
      // buffer before the loop stops. A read interrupted by a signal is simply repeated.
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      bytes.append(buffer, static_cast<size_t>(n));
      // The file may grow after the size was checked.
      if (bytes.size() > maxBytes) break;
    }
    ::close(fd);
    if (bytes.size() > maxBytes) {
      engine::Log::Error("MyAds: " + std::string(path) + " is larger than " + std::to_string(maxBytes) + " bytes");
      return std::nullopt;
    }
    return bytes;
  }
  return std::nullopt;
}

// Makes a parsed list the current one. The old requests are aborted while icons_ still holds them,
// the generation is raised so their routines give up, and icons_ is then resized to match the new
// catalogue, because both are indexed by the same app number. StartIcons comes last since it
// relies on all of that.
void MyAds::TakeList(const std::string& text, bool local) {
  PromotionListLimits limits = Limits();
  // Tells the parser where the icons of this list will be read from; localList_ keeps the same
  // answer for DownloadIcon.
  limits.localIcons = local;
  localList_ = local;
  PromotionList list = ParsePromotionList(text, limits);
  if (AdsAll* ads = AdsAll::Instance()) ads->pacing.ApplyListDelays(list);
  for (Icon& icon : icons_)
    if (icon.request) icon.request->Abort();
  ++generation_;
  catalog_.Replace(std::move(list), engine::Preferences::Current());
  icons_.assign(static_cast<size_t>(catalog_.size()), Icon{});
  _numAdsLoaded = 0;
  StartIcons();
}

// --- icons ---

void MyAds::StartIcons() {
  const double now = engine::Time::unscaledTime();
  for (int i = 0; i < catalog_.size(); ++i) {
    const Icon& icon = icons_[static_cast<size_t>(i)];
    // Skips apps that are done, under way or still waiting out a failure, so calling this again at
    // every retry starts only what is due.
    if (catalog_.hasIcon(i) || icon.request || now < icon.retryAt) continue;
    StartCoroutine(DownloadIcon(i, generation_));
  }
}

engine::Routine MyAds::DownloadIcon(int i, int generation) {
  if (catalog_.hasIcon(i)) co_return;
  IsCheckAppInstall(i);
  std::string problem, body;
  // The local branch never waits, so no new list can arrive in the middle of it; only the network
  // branch has to compare generations.
  if (localList_) {
    if (std::optional<std::string> bytes = ReadLocalFile(catalog_.app(i).LinkImage, kMaxIconBytes))
      body = std::move(*bytes);
    else
      problem = "no readable local icon";
  } else {
    engine::RequestOptions options = engine::RequestOptions::Image();
    options.maxBytes = kMaxIconBytes;
    options.httpsOnly = true;
    std::shared_ptr<engine::WebRequest> request = engine::Services::network().Get(catalog_.app(i).LinkImage, options);
    icons_[static_cast<size_t>(i)].request = request;
    // The frame holds the request; the wait only looks at it.
    co_await engine::WaitUntil([pending = request.get()] { return pending->isDone(); });
    // A list that came in meanwhile owns these slots now.
    if (generation != generation_) co_return;
    icons_[static_cast<size_t>(i)].request.reset();
    problem = request->error();
    body = request->body();
  }
  // The reference is taken only now, because a list arriving during the wait reassigns icons_ and
  // would leave an earlier reference dangling.
  Icon& icon = icons_[static_cast<size_t>(i)];

  std::shared_ptr<engine::Texture2D> texture;
  if (problem.empty()) {
    const std::span<const uint8_t> bytes{reinterpret_cast<const uint8_t*>(body.data()), body.size()};
    const engine::ImageLimits limits{kMaxIconSide, int64_t{kMaxIconSide} * kMaxIconSide};
    std::string why;
    // The picture's declared size is tested against the limits before LoadImage decodes it, so a
    // small file claiming huge dimensions is turned away without allocating its pixels.
    if (!engine::ReadImageInfo(bytes, limits, &why))
      problem = why;
    else if (!(texture = engine::Texture2D::LoadImage(bytes, "promo-icon-" + std::to_string(i))))
      problem = "unreadable image";
  }
  if (!problem.empty()) {
    ++icon.failures;
    // The wait doubles with each failure: twice kIconRetrySeconds after the first, four times
    // after the second, at most 32 times, and never above 60 s. Capping the exponent at 5 also
    // keeps the shift in range however often an icon fails.
    icon.retryAt = engine::Time::unscaledTime() +
                   std::min(kMaxIconBackOffSeconds, kIconRetrySeconds * double(1 << std::min(icon.failures, 5)));
    engine::Log::Error("MyAds: icon " + std::to_string(i) + ": " + problem);
    co_return;
  }
  icon.failures = 0;
  icon.texture = texture;
  icon.sprite = engine::Sprite::Create(texture, 100);
  catalog_.SetHasIcon(i, true);
  // App 0 is what every slot's tap opens until the first rotation, so its
  // name goes up with its icon: an icon without a name for the first 7 s
  // says nothing of what a tap opens.
  if (i == 0)
    for (int s = 0; s < kSlots; ++s) PutIcon(s, 0);
}

bool MyAds::IsCheckAppInstall(int i) {
  return catalog_.CheckInstalled(i, engine::Services::device(), engine::Services::analytics());
}

// --- every frame ---

void MyAds::Update() {
  // One timer serves three stages in turn: asking for the list while the catalogue is empty,
  // retrying icons until the loaded count equals its size, and then rotating. Each stage zeroes
  // the timer when it acts.
  _timeRefesh += engine::Time::deltaTime();
  if (catalog_.empty()) {
    if (_timeRefesh >= kListRetrySeconds) {
      _timeRefesh = 0;
      if (!listRequest_ && !DataGame::url().empty()) StartCoroutine(DownloadList());
    }
  } else if (_numAdsLoaded != catalog_.size()) {
    if (_timeRefesh >= kIconRetrySeconds) {
      _timeRefesh = 0;
      StartIcons();
      checkAdsLoaded();
    }
  } else if (_timeRefesh >= kRotateSeconds) {
    _timeRefesh = 0;
    Rotate();
  }
}

void MyAds::Rotate() {
  // Installs change while the app runs; the chooser needs today's answer.
  for (int i = 0; i < catalog_.size(); ++i) IsCheckAppInstall(i);
  // The slots share one app and the banner takes the next choice. With _indexAds at 1, the chooser
  // is asked from 2; if it answers 2, it is asked from 3 for the banner.
  _indexAds = IndexShowAdsAfterCheckInstall(_indexAds + 1);
  for (int s = 0; s < SHOW_Banner; ++s) PutIcon(s, _indexAds);
  idadsbanner = IndexShowAdsAfterCheckInstall(_indexAds + 1);
  PutIcon(SHOW_Banner, idadsbanner);
}

// --- taps ---

void MyAds::OpenApp(int app, const char* from) {
  // Being offline and having no list yet look the same to the player and get the same tip; an
  // index outside the list is only logged.
  if (!engine::Services::network().reachable() || catalog_.empty()) {
    MyTipView::ShowTips("Please connect network!", 2);
    return;
  }
  if (!catalog_.Has(app)) {
    engine::Log::Warning(std::string("MyAds: ") + from + ": app " + std::to_string(app) + " is not in the list");
    return;
  }
  engine::Services::urls().Open(catalog_.app(app)._link);
}

void MyAds::ClickMyads() { OpenApp(_indexAds, "ClickMyads"); }
// The banner shows a different app from the other slots, so its tap needs its own index.
void MyAds::ClickMyadsBanner() { OpenApp(idadsbanner, "ClickMyadsBanner"); }

void MyAds::LoadRecord(int i) { catalog_.LoadState(i, engine::Preferences::Current()); }
void MyAds::SaveRecord(int i) { catalog_.SaveState(i, engine::Preferences::Current()); }

void MyAds::CheckAppInstall(int i) {
  if (!catalog_.Has(i)) return;
  // The app is marked as launched only when the device reports that the package really started.
  if (engine::Services::device().LaunchPackage(catalog_.app(i).PackName))
    catalog_.MarkLaunched(i, engine::Preferences::Current());
}

void MyAds::checkSceneObject(engine::GameObject* selected) {
  if (!selected) return;
  if (engine::GameObject* list = ListGame.get()) {
    // A child's position in the list object is taken as the app's number. A tap on the row itself
    // opens the store link, while a tap on the row's first child tries to start the app.
    for (int i = 0, n = list->ChildCount(); i < n; ++i) {
      engine::GameObject* child = list->ChildAt(i);
      if (child == selected) {
        if (catalog_.Has(i)) engine::Services::urls().Open(catalog_.app(i)._link);
        break;
      }
      if (child->ChildCount() > 0 && child->ChildAt(0) == selected) {
        CheckAppInstall(i);
        break;
      }
    }
  }
  if (selected->name() == "AdsVideo") {
    if (videoOffer) videoOffer->SetActive(false);
    if (AdsAll* ads = AdsAll::Instance()) ads->ShowVideo();
  } else if (selected->name() == "IconCloseMyAds") {
    // Switches off the whole overlay object, after which ShowDelay takes its inactive path and
    // only hides slots.
    gameObject().SetActive(false);
  }
}

void MyAds::AppearWarningNetwork(bool show) {
  if (_warning) _warning->SetActive(show);
}

engine::Routine MyAds::HideWarningNetwork() {
  co_await engine::WaitForSeconds(5.0f);
  AppearWarningNetwork(false);
}

engine::Vector3 MyAds::GetCameraPosition(float y) const {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return {0, y, 1};
  const engine::Vector3 p = camera->transform().position();
  // The y argument is an offset from the camera, and z is fixed at 1: a camera at (2, 3, -10) with
  // y = 1.5 gives (2, 4.5, 1). Without a camera the offset is taken from the origin.
  return {p.x, p.y + y, 1};
}
