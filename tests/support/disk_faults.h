// The ways a disk refuses a write, each once or from then on, for walks that fail every step of a save in turn.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace test {

struct DiskFault {
  int error;
  bool from_then_on;
};

inline std::vector<DiskFault> EveryDiskFault() {
  std::vector<DiskFault> faults;
  for (const int error : {ENOSPC, EDQUOT, EIO, EROFS}) {
    for (const bool from_then_on : {false, true}) faults.push_back({error, from_then_on});
  }
  return faults;
}

// "ENOSPC_Once", "EROFS_FromThenOn".
inline std::string NameOf(const testing::TestParamInfo<DiskFault>& info) {
  return std::string(strerrorname_np(info.param.error)) + (info.param.from_then_on ? "_FromThenOn" : "_Once");
}

}  // namespace test
