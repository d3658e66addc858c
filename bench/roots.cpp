// The time that a root takes for one entry, with the framework calls it makes but without XML or logging,
// and that of a whole get with state.
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>
#include <stdexcept>

#include "host/exchange.h"
#include "host/plugin.h"
#include "host/router.h"
#include "host/xml_reader.h"
#include "tests/notation.h"

namespace {

struct Direction {
  uint32_t kind;
  tolk_map_fn* tolk_map_reg_record::*root;
  host::Node host::Exchange::*out;
  const char* before_entries;
  const char* before_number;
  const char* after_number;
  const Direction* stored = nullptr;  // whose tree the router holds before the root runs
};

std::string tree_of(const Direction& direction, int64_t entries) {
  std::string tree = direction.before_entries;
  for (int64_t entry = 1; entry <= entries; ++entry) {
    tree.append(direction.before_number).append(std::to_string(entry)).append(direction.after_number);
  }
  return tree + "}}";
}

const Direction kToNative{
    TOLK_REQUEST_EDIT_CONFIG,
    &tolk_map_reg_record::oc_to_native_root,
    &host::Exchange::native,
    "acl/acl-sets/acl-set{name=big type=ACL_IPV4 acl-entries{",
    "acl-entry{sequence-id=",
    " ipv4/config{source-address=10.0.0.0/8 destination-address=192.0.2.0/24 protocol=IP_TCP}"
    " transport/config{source-port=1024..65535 destination-port=443 tcp-flags=TCP_SYN}"
    " actions/config/forwarding-action=DROP}"};

const Direction kToOpenConfig{
    TOLK_REQUEST_GET_CONFIG,
    &tolk_map_reg_record::native_to_oc_root,
    &host::Exchange::reply,
    "ipv4-acl-and-prefix-list/accesses/access{access-list-name=big access-list-entries{",
    "access-list-entry{sequence-number=",
    " source-network{source-address=10.0.0.0 source-prefix-length=8}"
    " destination-network{destination-address=192.0.2.0 destination-prefix-length=24} protocol=6"
    " source-port{source-operator=range first-source-port=1024 second-source-port=65535}"
    " destination-port{destination-operator=equal first-destination-port=443}"
    " tcp/tcp-bits=syn grant=deny icmp-off=true}"};

// A merge into entries that the router holds, each of which the edit reads back from the system database.
const Direction kIntoStored{TOLK_REQUEST_EDIT_CONFIG,
                            &tolk_map_reg_record::oc_to_native_root,
                            &host::Exchange::native,
                            kToNative.before_entries,
                            kToNative.before_number,
                            " transport/config/tcp-flags=TCP_ACK}",
                            &kToOpenConfig};

void root(benchmark::State& state, const Direction& direction) {
  const std::string xml = test::to_xml(tree_of(direction, state.range(0)));
  const host::Plugin plugin{PLUGIN_FILE};
  host::Store store;
  host::Names names;
  if (direction.stored != nullptr) {
    host::Forest forest{names};
    std::istringstream text{test::to_xml("data{" + tree_of(*direction.stored, state.range(0)) + "}")};
    store.load(host::read_xml(text, forest));
  }

  for ([[maybe_unused]] const auto iteration : state) {
    // The plug-in cuts values in place, so every run needs a tree of its own.
    host::Forest forest{names};
    std::istringstream text{xml};
    const host::Node in = host::read_xml(text, forest);
    host::Exchange exchange{direction.kind, forest, store};
    exchange.debug_filter.levels = 0;

    const auto start = std::chrono::steady_clock::now();
    const vstat result = exchange.call(plugin.records().front().*direction.root, in, exchange.*direction.out);
    state.SetIterationTime(std::chrono::duration<double>{std::chrono::steady_clock::now() - start}.count());
    if (result != VSTAT_OK) throw exchange.diagnosis.explain(result);
  }
  state.counters["per_entry"] = {static_cast<double>(state.range(0)),
                                 benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert};
}

// A whole get of one set whose entries each have a counter, as a client sends it: the host's reading of
// the request and writing of the reply, every root, and the join of each counter to its entry.
void get_with_counters(benchmark::State& state) {
  std::string configuration =
      "ipv4-acl-and-prefix-list/accesses/access{access-list-name=big access-list-entries{";
  std::string counters = "ocacl-ipv4/acl/acl-sets/acl-set{name=big type=ACL_IPV4 acl-entries{";
  for (int64_t entry = 1; entry <= state.range(0); ++entry) {
    const std::string number = std::to_string(entry);
    configuration.append("access-list-entry{sequence-number=")
        .append(number)
        .append(kToOpenConfig.after_number);
    counters.append("acl-entry{sequence-id=").append(number).append(" state/matched-packets=").append(number);
    counters.append("} ");
  }
  const host::Plugin plugin{PLUGIN_FILE};
  host::Router router{plugin};
  std::istringstream data{test::to_xml("data{" + configuration + "}} " + counters + "}}}")};
  router.load(data);
  const std::string request = test::to_xml("rpc/get/filter/acl");

  for ([[maybe_unused]] const auto iteration : state) {
    std::istringstream in{request};
    std::ostringstream out;
    const auto start = std::chrono::steady_clock::now();
    const bool served = router.serve(in, out);
    state.SetIterationTime(std::chrono::duration<double>{std::chrono::steady_clock::now() - start}.count());
    const std::string reply = out.str();
    size_t counted = 0;
    for (size_t at = reply.find("</matched-packets>"); at != std::string::npos;
         at = reply.find("</matched-packets>", at + 1)) {
      ++counted;
    }
    if (!served || counted != static_cast<size_t>(state.range(0))) throw std::runtime_error{reply};
  }
  state.counters["per_entry"] = {static_cast<double>(state.range(0)),
                                 benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert};
}

// One request below /acl/interfaces, timed as the request of `root` is: the time it takes for one of
// `interfaces`.
void interfaces_request(benchmark::State& state, const std::string& native, const std::string& request,
                        int64_t interfaces) {
  host::Names names;
  host::Store store;
  {
    host::Forest forest{names};
    std::istringstream text{test::to_xml("data{" + native + "}")};
    store.load(host::read_xml(text, forest));
  }
  const std::string xml = test::to_xml("acl/interfaces{" + request + "}");
  const host::Plugin plugin{PLUGIN_FILE};

  for ([[maybe_unused]] const auto iteration : state) {
    host::Forest forest{names};
    std::istringstream text{xml};
    const host::Node in = host::read_xml(text, forest);
    host::Exchange exchange{TOLK_REQUEST_EDIT_CONFIG, forest, store};
    exchange.debug_filter.levels = 0;

    const auto start = std::chrono::steady_clock::now();
    const vstat result = exchange.call(plugin.records().front().oc_to_native_root, in, exchange.native);
    state.SetIterationTime(std::chrono::duration<double>{std::chrono::steady_clock::now() - start}.count());
    if (result != VSTAT_OK) throw exchange.diagnosis.explain(result);
  }
  state.counters["per_interface"] = {
      static_cast<double>(interfaces),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert};
}

std::string filtered_interface(int64_t number) {
  return "interface-configurations/interface-configuration{active=act interface-name=eth" +
         std::to_string(number) +
         ".100 ipv4-packet-filter/inbound{acl-name-array=A acl-name-array=B is-common-array=false}} ";
}

std::string taking_away(const std::string& id, const char* operation) {
  return "interface{id=" + id + " ingress-acl-sets/ingress-acl-set" + operation +
         "{set-name=A type=ACL_IPV4}} ";
}

// One request that detaches an access list from each of that many interfaces, each of which the
// database shows with one more.
void detach(benchmark::State& state) {
  std::string native;
  std::string request;
  for (int64_t interface = 1; interface <= state.range(0); ++interface) {
    native.append(filtered_interface(interface));
    request.append(taking_away("eth" + std::to_string(interface) + ".100", "@delete"));
  }
  interfaces_request(state, native, request, state.range(0));
}

// One request that removes an access list from each of that many interfaces that hold no filter, beside
// as many that do: the database shows no items of their own, and those of every interface once.
void remove_from_unfiltered(benchmark::State& state) {
  std::string native;
  std::string request;
  for (int64_t interface = 1; interface <= state.range(0); ++interface) {
    const std::string unfiltered = "eth" + std::to_string(interface) + ".200";
    native.append(filtered_interface(interface))
        .append("interface-configurations/interface-configuration{active=act interface-name=")
        .append(unfiltered)
        .append(" description=spare} ");
    request.append(taking_away(unfiltered, "@remove"));
  }
  interfaces_request(state, native, request, state.range(0));
}

void sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(1'000)->Arg(100'000)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(root, to_native, kToNative)->Apply(sizes);
BENCHMARK_CAPTURE(root, to_openconfig, kToOpenConfig)->Apply(sizes);
BENCHMARK_CAPTURE(root, into_stored, kIntoStored)->Apply(sizes);
BENCHMARK(get_with_counters)->Arg(12'500)->Arg(50'000)->UseManualTime()->Unit(benchmark::kMillisecond);
// Their times are held to grow linearly, by the median of several runs.
void interfaces(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(1'000)->Arg(10'000)->UseManualTime()->Unit(benchmark::kMillisecond);
  benchmark->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(detach)->Apply(interfaces);
BENCHMARK(remove_from_unfiltered)->Apply(interfaces);

}  // namespace
