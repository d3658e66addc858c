// An in-memory router that serves NETCONF requests through the plug-in.
#pragma once

#include <ostream>

#include "host/exchange.h"
#include "host/kept_blocks.h"
#include "host/plugin.h"

namespace host {

class Router {
 public:
  // About twice what an edit of 50,000 entries fills.
  static constexpr size_t kKeptBlocks = size_t{512} << 20U;

  struct Taps {
    std::ostream* native = nullptr;  // gets the native tree that each request became, labelled with its id
    std::ostream* log = nullptr;     // gets the plug-in's log lines
    std::ostream* trace = nullptr;   // gets the plug-in's trace buffer
  };

  explicit Router(const Plugin& plugin) : plugin_(plugin) {}

  // Takes a NETCONF <data> element of native trees. Throws an RpcError for anything else.
  void load(std::istream& xml);
  void save(std::ostream& out);

  // Writes one <rpc-reply>. False when that is an error, and then nothing has changed.
  bool serve(std::istream& request, std::ostream& out);

  Taps taps;
  Names names;
  Store store;

 private:
  const tolk_map_reg_record* record_serving(const Node& top) const;
  void translate(Exchange& exchange, const Node& tops, std::string_view message_id) const;
  void edit(const Node& operation, Forest& forest, std::string_view message_id);
  void read(const Node& operation, Exchange& exchange, Forest& forest, std::string_view message_id) const;

  const Plugin& plugin_;
  // Each request's arena starts with the blocks of the one before.
  KeptBlocks blocks_{kKeptBlocks};
};

}  // namespace host
