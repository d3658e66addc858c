// Failures on demand, for the plug-in in FAULTY_PLUGIN_FILE: its fallible calls pass through here.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "tests/bench.h"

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

// Sends the request to a router that holds `native`, once for each fallible call of the plug-in: the
// first time failing the first call, then the second, and so on until no call is left to fail. Each
// outcome is handed over with the function that failed.
template <class Outcome>
void fail_calls_in_turn(const std::string& native, const std::string& request, Outcome&& outcome) {
  const host::Plugin stays_loaded{FAULTY_PLUGIN_FILE};
  for (size_t call = 1;; ++call) {
    Bench bench{native, FAULTY_PLUGIN_FILE};
    faults = {};
    faults.fail_call = call;
    const Reply reply = bench.send(request);
    const std::string function = std::exchange(faults, {}).failed;
    if (function.empty()) return;
    SCOPED_TRACE("call " + std::to_string(call) + ", " + function);
    outcome(function, reply, bench);
  }
}

}  // namespace test
