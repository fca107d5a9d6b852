#include "desktop/services/desktop_services.h"

#include "desktop/audio/mixer_output.h"
#include "desktop/services/curl_http.h"
#include "desktop/services/desktop_device.h"
#include "desktop/services/desktop_sharing.h"
#include "desktop/services/file_preferences.h"
#include "desktop/services/locked_directories.h"
#include "desktop/services/pretend_services.h"
#include "desktop/services/recorded_services.h"
#include "desktop/services/screen_pretend_prompt.h"
#include "engine/scene/frame.h"
#include "engine/scene/time.h"
#include "engine/services/main_thread.h"
#include "engine/services/service.h"

namespace desktop {
namespace {

using namespace engine;

// The folders that something took away come back before anything else is written there.
void KeepFolders() {
  if (auto* folders = dynamic_cast<LockedDirectories*>(FindService<Directories>())) folders->Keep();
}

// While the clock moves only with the frames, so that a run repeats, the frames write the preferences instead of
// their thread, at the end of the frame on which a write falls due.
const FrameSystem kPreferencesOnTheFrames(Stage::Finish, [] {
  KeepFolders();
  if (!Time::is_clock_stepped()) return;
  if (auto* preferences = dynamic_cast<FilePreferences*>(FindService<Preferences>())) preferences->WriteIfDue();
});

template <class... Services>
void Withdraw() {
  (Provide<Services>(nullptr), ...);
}

void Install(const ServiceOptions& options) {
  using std::make_unique;
  const Directories& folders = Service<Directories>();
  Provide<Preferences>(make_unique<FilePreferences>(folders.data() / "preferences"));
  Provide<Device>(make_unique<Device>(DescribeDevice(folders.data(), options.language)));
  Provide<Http>(make_unique<CurlHttp>(options.wait_for_loopback));
  Provide<SignIn>(make_unique<LocalSignIn>(ReadOrCreateId(folders.data() / "account_id")));
  if (options.has_sound) Provide<AudioOutput>(MixerOutput::Open());

  Provide<PretendPrompt>(make_unique<ScreenPretendPrompt>());
  Provide<AppStore>(make_unique<PretendStore>());
  Provide<RewardedVideo>(make_unique<PretendVideo>());

  Provide<LocalRecord>(make_unique<LocalRecord>(folders.cache() / "services.log"));
  Provide<Sharing>(make_unique<DesktopSharing>(options.has_display));
  Provide<LocalNotifications>(make_unique<RecordedNotifications>());
  Provide<AnalyticsSdk>(make_unique<RecordedAnalytics>());
  Provide<AttributionSdk>(make_unique<RecordedAttribution>());
  Provide<TrackerSdk>(make_unique<RecordedTracker>());
  Provide<SocialSdk>(make_unique<RecordedSocial>());
}

// Those that hold the game's callbacks go first, and the lock on the folders last.
void WithdrawAll() {
  KeepFolders();  // So that what the game holds is there to stay, whenever the folder went.
  Withdraw<Http, PretendPrompt, AppStore, RewardedVideo>();
  DropPostedAnswers();
  Withdraw<SignIn, Sharing, LocalNotifications, AnalyticsSdk, AttributionSdk, TrackerSdk, SocialSdk, LocalRecord>();
  Withdraw<AudioOutput, Device, Preferences, Directories>();
}

}  // namespace

DesktopServices::DesktopServices(const ServiceOptions& options) {
  Provide<Directories>(std::make_unique<LockedDirectories>(options.data_dir));
  try {
    Install(options);
  } catch (...) {
    WithdrawAll();
    throw;
  }
}

DesktopServices::~DesktopServices() { WithdrawAll(); }

}  // namespace desktop
