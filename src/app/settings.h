// The settings of this build, and those that differ from one deployment to another.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mochi::Settings {

inline constexpr char VERSION[] = "1.1.9";
inline constexpr uint32_t VERSION_CODE = 1000109;
inline constexpr char VERSION_HG[] = "0fe77a12a64d 9241 release/1.1.9";
inline constexpr char HG_REVISION_NUMBER[] = "9241";
inline constexpr char ANDROID_CURRENT_ARCH[] = "ARMv7";
inline constexpr char BUILD_CLIENT_OPTS[] = "";

inline constexpr bool GAME_IS_DEV = false;
inline constexpr bool USE_SERVER = true;
inline constexpr bool USE_SERVER_STATE = false;
inline constexpr bool USE_REMOTE_CONFIGS = true;
inline constexpr bool USE_OBJ_POOL = true;
inline constexpr bool USE_SOCNET = true;
inline constexpr bool USE_TIME_SYNC = true;
inline constexpr bool USE_LZ4_CONFIGS = false;
inline constexpr bool USE_ASSETS_FROM_EDITOR = false;
inline constexpr bool ENABLE_NSTATS_LOGS = true;
inline constexpr bool DEBUG_ANALYTICS = false;

inline constexpr char RPC_VERSION_HEADER_NAME[] = "JYQ-CLIENT-VERSION";
inline constexpr char GAME_HTTP_ROOT[] = "";
inline constexpr char DATA_FILE[] = "game.dat";
inline constexpr char DATA_REMOTE_FILE[] = "rgame.dat";
inline constexpr char LANG_FILE[] = "lang.dat";
inline constexpr char LANG_COUNT_FILE[] = "count_lang.dat";
inline constexpr char BOT_SCRIPT[] = "";
inline constexpr char L18N_PREFIX1[] = "";
inline constexpr char L18N_PREFIX2[] = "";
inline constexpr char FAKE_SOCIAL_ID[] = "";

// The game server, as "scheme://host[:port]". The program sets it before the game starts.
inline std::string SERVER_URL = "http://127.0.0.1:8080";

inline std::string RPC_GATEWAY() { return SERVER_URL + "/gateway"; }
inline std::string URL_LOG_ERR() { return SERVER_URL + "/mochi/cerr.php"; }
inline std::string HTTP_EXT_CONFIG_ROOT() { return SERVER_URL + "/mochi/ext_config/"; }
inline std::string DLC_HTTP_ROOT() { return SERVER_URL + "/mochi/dlc/"; }
// Tried in order.
inline std::vector<std::string> NSTATS_ENDPOINTS() { return {SERVER_URL + "/s/"}; }
inline std::string TIME_SERVER() { return SERVER_URL + "/"; }

// Placeholders: a deployment supplies its own.
inline std::string BUNDLE_IDENTIFIER = "org.example.mochi";
inline std::string NSTATS_API_KEY = "MoChiK";
inline std::string ATTRIBUTION_DEV_KEY = "PlaceholderDevKey00000";
inline std::string TRACKER_SDK_KEY = "00000000000000000000";
inline std::string ADS_GAME_ID = "0000000";

// Of the cipher for state files. Files written with other values cannot be read.
inline std::string SaltKey = "Pw4#Tn9qRv2!Kd7m";
inline std::string VIKey = "Jq1%Wc6zHf3&Ny8b";

}  // namespace mochi::Settings
