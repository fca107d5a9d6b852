#include "desktop/services/desktop_device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <random>
#include <sstream>

#include "engine/services/files.h"

namespace desktop {
namespace {

// What follows `key` and its separator on the first line that starts with it.
std::string ValueIn(const std::string& text, std::string_view key, std::string_view fallback) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with(key)) continue;
    const size_t first = line.find_first_not_of(" \t:=\"", key.size());
    if (first != line.npos) return line.substr(first, line.find_last_not_of(" \"") + 1 - first);
  }
  return std::string(fallback);
}

// The same of a file of the system, which may be linked, and may be missing or unreadable.
std::string ValueInFile(const std::filesystem::path& file, std::string_view key, std::string_view fallback) {
  try {
    return ValueIn(engine::InputFile(file, engine::InputFile::Links::Followed).ReadRest(), key, fallback);
  } catch (const std::system_error&) {
    return std::string(fallback);
  }
}

// "ru_RU.UTF-8" gives "ru".
std::string LanguageOf(std::string_view locale) {
  std::string code(locale.substr(0, locale.find_first_of("_-.@:")));
  for (char& c : code) c = std::tolower(static_cast<unsigned char>(c));
  return code.size() == 2 ? code : "en";
}

std::string_view UserLocale() {
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = std::getenv(variable); value && *value) return value;
  }
  return "C";
}

}  // namespace

std::string UserLanguage(std::string_view language) { return LanguageOf(language.empty() ? UserLocale() : language); }

engine::Device DescribeDevice(const std::filesystem::path& data_folder, std::string_view language) {
  utsname system{};
  uname(&system);
  return {
      .language = UserLanguage(language),
      .model = ValueInFile("/sys/class/dmi/id/product_name", "", "PC"),
      .operating_system = fmt::format("{} {} ({})", system.sysname, system.release,
                                      ValueInFile("/etc/os-release", "PRETTY_NAME", system.machine)),
      .processor = ValueInFile("/proc/cpuinfo", "model name", system.machine),
      .graphics = "None",
      .memory_megabytes = static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20),
      .unique_id = ReadOrCreateId(data_folder / "device_id"),
  };
}

// An id that cannot be looked at or read stops the start, rather than being replaced by a new one.
std::string ReadOrCreateId(const std::filesystem::path& file) {
  std::string id = engine::StatusOf(file) ? ValueIn(engine::ReadWholeFile(file), "", "") : "";
  if (!id.empty()) return id;
  std::random_device entropy;
  for (int word = 0; word < 4; ++word) id += fmt::format("{:08x}", entropy());
  engine::WriteFileAtomically(file, id + '\n');
  return id;
}

}  // namespace desktop
