// A router with the plug-in loaded, driven and inspected in the notation of notation.h.
#pragma once

#include <gmock/gmock.h>

#include <sstream>

#include "host/router.h"
#include "host/store.h"
#include "tests/notation.h"

namespace test {

using testing::HasSubstr;
using testing::Not;

struct Family {
  std::string type;
  std::string top;
  std::string name_key;
  std::string match;  // the OpenConfig container
};
inline const Family kIpv4{"ACL_IPV4", "ipv4-acl-and-prefix-list", "access-list-name", "ipv4"};
inline const Family kIpv6{"ACL_IPV6", "ipv6-acl-and-prefix-list", "name", "ipv6"};
inline const Family kL2{"ACL_L2", "es-acl", "name", "l2"};

// What lies below `acl` to reach the set A, its entry 10, and the interface eth1.
std::string in_set(const Family& family, const std::string& content, const std::string& name = "A");
std::string in_entry(const Family& family, const std::string& content, const std::string& name = "A");
std::string in_interface(const std::string& content, const std::string& id = "eth1");
// The native trees that hold the same entry and interface.
std::string in_native_entry(const Family& family, const std::string& content, const std::string& name = "A");
std::string in_native_interface(const std::string& content, const std::string& name = "eth1");

// Notation with its siblings sorted and its chains folded, as Reply::data and Bench::stored() give it.
std::string normal(const std::string& notation);

struct Reply {
  bool ok = false;
  std::string xml;
  std::string data;    // below `acl`
  std::string native;  // the tree that the request became, in the order written
  std::string errors;  // the plug-in's ERR lines
  std::string tag, message, path, bad_element;
};

class Bench {
 public:
  explicit Bench(const std::string& native = "", const char* plugin_file = PLUGIN_FILE);

  Reply send(const std::string& xml);
  Reply edit(const std::string& below_acl) {
    return send(to_xml("rpc/edit-config/config/acl{" + below_acl + "}"));
  }
  Reply get_config(const std::string& below_acl = "") { return read("get-config", below_acl); }
  Reply get(const std::string& below_acl = "") { return read("get", below_acl); }

  // The plug-in's answer to an edit that reaches it unchecked, as a framework that types fewer values would
  // hand it on: so the plug-in's own refusals of values that the published model refuses too are met.
  // Nothing is applied; the reply holds the native tree, or the refusal.
  Reply map_unchecked(const std::string& below_acl);

  std::string saved();
  std::string stored();

  host::Plugin plugin;
  host::Router router{plugin};

 private:
  Reply read(const std::string& operation, const std::string& below_acl) {
    return send(to_xml("rpc/" + operation + "/filter/acl{" + below_acl + "}"));
  }
};

// The host answers a read path with the whole entry or interface that it leads into unless the suite runs
// with OCACL_TEST_READS=exact, or a test chooses otherwise: then with what the path names alone, as a
// framework may. Either way a read must give the same reply.
class ReadAnswersScope {
 public:
  explicit ReadAnswersScope(host::ReadAnswers answers) : before_(host::read_answers()) {
    host::set_read_answers(answers);
  }
  ~ReadAnswersScope() { host::set_read_answers(before_); }
  ReadAnswersScope(const ReadAnswersScope&) = delete;
  ReadAnswersScope& operator=(const ReadAnswersScope&) = delete;

 private:
  host::ReadAnswers before_;
};

// Runs the body with reads answered in each way.
template <class Body>
void on_each_read_answer(Body&& body) {
  for (const host::ReadAnswers answers : {host::ReadAnswers::WholeInstances, host::ReadAnswers::Exact}) {
    SCOPED_TRACE(answers == host::ReadAnswers::Exact ? "exact reads" : "whole instances read");
    const ReadAnswersScope scope{answers};
    body();
  }
}

MATCHER(Succeeds, "") {
  *result_listener << arg.xml;
  return arg.ok;
}

inline void PrintTo(const Reply& /*reply*/, std::ostream* out) { *out << "a reply"; }

}  // namespace test
