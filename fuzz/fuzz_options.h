#pragma once

// libFuzzer options a target brings along, for runs that do not give them:
// call from LLVMFuzzerInitialize. A longer input than the bound only repeats
// what shorter ones reach, more slowly, so the bound goes with the target
// rather than with each command line that runs it.

#include <cstring>
#include <string>
#include <vector>

namespace tessel::fuzz {

// Adds -max_len=bytes to the arguments unless they set it already.
inline void DefaultMaxLen(int* argc, char*** argv, int bytes) {
  for (int i = 1; i < *argc; ++i) {
    if (std::strncmp((*argv)[i], "-max_len=", 9) == 0) return;
  }
  static std::string option;
  static std::vector<char*> args;
  option = "-max_len=" + std::to_string(bytes);
  args.assign(*argv, *argv + *argc);
  args.push_back(option.data());
  args.push_back(nullptr);
  *argv = args.data();
  ++*argc;
}

}  // namespace tessel::fuzz
