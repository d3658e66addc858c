// Works out why the plug-in failed a request.
//
// The plug-in only returns a code. Its messages go to the log among routine ones, and requests that
// succeed leave error tags too. So the host follows the trace: a failure unwinds without starting
// another function, and therefore whatever was said before the last "Start" line is about something
// else. The exception is a whole-subtree pass, which may run after a failure: nothing in it counts.
#pragma once

#include <string>
#include <vector>

#include "host/errors.h"
#include "host/forest.h"
#include "platform/tolk_map.h"

namespace host {

class Diagnosis {
 public:
  using Place = std::vector<const Node*>;  // from the top down

  explicit Diagnosis(const tolk_map_req_state& state) : state_(state) {}

  bool is_listening() const { return state_.walk_all != 1; }

  void function_started();
  void function_ended() { message_is_complete_ = true; }
  void said(std::string_view line);
  void happened_at(Place place);
  void error_tag_set();

  RpcError explain(vstat code) const;

 private:
  const tolk_map_req_state& state_;
  std::string message_;
  Place place_;
  bool message_is_complete_ = false;
  bool has_error_tag_ = false;
};

// The path of a node of the OpenConfig tree, with the keys of each list entry on the way.
std::string xpath_of(const Diagnosis::Place& place);
// A text as an XPath literal, whatever quotes it holds.
std::string xpath_literal(std::string_view text);

}  // namespace host
