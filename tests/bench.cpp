#include "tests/bench.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "host/xml_reader.h"

namespace test {
namespace {

class Document {
 public:
  explicit Document(const std::string& xml) {
    std::istringstream in{xml};
    top = host::read_xml(in, forest_);
  }

  const host::Node* find(std::initializer_list<std::string_view> path) const {
    const host::Node* node = &top;
    for (const std::string_view step : path) node = node != nullptr ? host::find_child(*node, step) : nullptr;
    return node;
  }

  std::string text(std::initializer_list<std::string_view> path) const {
    const host::Node* const node = find(path);
    return node != nullptr && node->value != nullptr ? node->value : "";
  }

  host::Node top{};

 private:
  host::Names names_;
  host::Forest forest_{names_};
};

// Set before any test runs, and left alone by the scopes of the tests.
[[maybe_unused]] const bool kReadAnswersTaken = [] {
  const char* const reads = std::getenv("OCACL_TEST_READS");
  if (reads == nullptr || std::string_view{reads} == "whole") return true;
  // A misspelt setting would run every test on the default host and pass as if it had not.
  if (std::string_view{reads} != "exact") {
    std::fprintf(stderr, "OCACL_TEST_READS is 'exact' or 'whole', not '%s'\n", reads);
    std::abort();
  }
  host::set_read_answers(host::ReadAnswers::Exact);
  return true;
}();

}  // namespace

std::string in_set(const Family& family, const std::string& content, const std::string& name) {
  return "acl-sets/acl-set{name=" + name + " type=" + family.type + " " + content + "} ";
}

std::string in_entry(const Family& family, const std::string& content, const std::string& name) {
  return in_set(family, "acl-entries/acl-entry{sequence-id=10 " + content + "}", name);
}

std::string in_interface(const std::string& content, const std::string& id) {
  return "interfaces/interface{id=" + id + " " + content + "} ";
}

std::string in_native_entry(const Family& family, const std::string& content, const std::string& name) {
  return family.top + "/accesses/access{" + family.name_key + "=" + name +
         " access-list-entries/access-list-entry{sequence-number=10 " + content + "}} ";
}

std::string in_native_interface(const std::string& content, const std::string& name) {
  return "interface-configurations/interface-configuration{active=act interface-name=" + name + " " +
         content + "} ";
}

std::string normal(const std::string& notation) {
  return children_in_notation(Document{to_xml("data{" + notation + "}")}.top, Order::ByTag);
}

Bench::Bench(const std::string& native, const char* plugin_file) : plugin(plugin_file) {
  std::istringstream data{to_xml("data{" + native + "}")};
  router.load(data);
}

Reply Bench::send(const std::string& xml) {
  std::istringstream in{xml};
  std::ostringstream out;
  std::ostringstream native;
  std::stringstream log;
  router.taps = {&native, &log};
  Reply reply;
  reply.ok = router.serve(in, out);
  router.taps = {};

  reply.xml = out.str();
  const Document document{reply.xml};
  if (const host::Node* const acl = document.find({"data", "acl"}))
    reply.data = children_in_notation(*acl, Order::ByTag);
  reply.tag = document.text({"rpc-error", "error-tag"});
  reply.message = document.text({"rpc-error", "error-message"});
  reply.path = document.text({"rpc-error", "error-path"});
  reply.bad_element = document.text({"rpc-error", "error-info", "bad-element"});
  if (!native.str().empty()) reply.native = children_in_notation(Document{native.str()}.top, Order::AsItIs);
  for (std::string line; std::getline(log, line);) {
    if (line.starts_with("ERR")) reply.errors.append(line, line.find(',') + 1).append("\n");
  }
  return reply;
}

Reply Bench::map_unchecked(const std::string& below_acl) {
  host::Forest forest{router.names};
  std::istringstream xml{to_xml("acl{" + below_acl + "}")};
  const host::Node top = host::read_xml(xml, forest);
  const auto record = std::find_if(plugin.records().begin(), plugin.records().end(),
                                   [](const auto& each) { return std::string_view{each.oc_top} == "acl"; });
  host::Exchange exchange{TOLK_REQUEST_EDIT_CONFIG, forest, router.store};
  Reply reply;
  try {
    const vstat result = exchange.call(record->oc_to_native_root, top, exchange.native);
    reply.ok = result == VSTAT_OK;
    if (!reply.ok) throw exchange.diagnosis.explain(result);
    reply.native = children_in_notation(exchange.native, Order::AsItIs);
  } catch (const host::RpcError& error) {
    reply.tag = error.tag;
    reply.message = error.what();
    reply.bad_element = error.bad_element;
  }
  return reply;
}

std::string Bench::saved() {
  std::ostringstream out;
  router.save(out);
  return out.str();
}

std::string Bench::stored() { return children_in_notation(Document{saved()}.top, Order::ByTag); }

}  // namespace test
