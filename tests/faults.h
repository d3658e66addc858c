// Failures on demand, for the plug-in in FAULTY_PLUGIN_FILE: its fallible calls pass through here.
#pragma once

#include <cstddef>
#include <string>

namespace test {

struct Faults {
  size_t fail_call = 0;  // which of the calls fails, counted from 1; 0 for none
  size_t calls = 0;
  size_t allocations = 0;
  std::string failed;  // the function, once it has
  bool fail_registration = false;
  int router_type = 9;
};

inline Faults faults;

}  // namespace test
