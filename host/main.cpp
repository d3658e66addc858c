// tolk-host: runs NETCONF requests from files through the plug-in.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "host/database.h"
#include "host/router.h"
#include "host/store.h"

namespace {

namespace fs = std::filesystem;

// Turns the command line into Options, replays the request files in order against one router and
// maps the outcome to an exit status. On wrong usage parse_options throws before anything is
// loaded. run loads the plug-in, then the native trees, serves the requests and saves last, so the
// saved file holds what all of them left. A refused request only turns the status to 1, while an
// exception ends the run with 2 and skips whatever was still to come, the save included.
constexpr char kUsage[] =
    "usage: tolk-host [--native FILE]... [--save FILE] [--plugin FILE] [--show-native] [--log] [--trace]\n"
    "                 [--items-per-filter] [--remove-whatever-value] [--exact-reads] REQUEST...\n";

// The raw string opens with a newline, so an empty line parts it from kUsage, which main prints
// first.
constexpr char kHelp[] = R"(
A bench for the OpenConfig ACL plug-in. It loads the plug-in as a router would, and runs the requests
in order on one in-memory router.

Each REQUEST is a file with one NETCONF <rpc>: <edit-config> (default-operation merge or replace),
<get-config> or <get>, the reads with an optional subtree filter. A REQUEST of - is read from
standard input, which holds one. For each, stdout gets one <rpc-reply> and then a line ]]>]]>. A
request that is broken or refused gets an <rpc-error> and changes nothing; the next one is served.

  --native FILE   start from the native trees in FILE, a NETCONF <data> element: configuration, and
                  private operational trees, which are served as they are given. Given again, each
                  FILE adds its trees to those of the ones before, as if all were one <data>
  --save FILE     write the native configuration at the end, in the same form, whole or not at all
  --plugin FILE   load this plug-in, not the libocacl.so beside the program
  --show-native   print on stderr the native tree that each request became, with the message-id
                  of the request
  --log           print the plug-in's log lines on stderr
  --trace         print the lines of the plug-in's trace buffer on stderr: all of them, each with its
                  function and source line
  --items-per-filter
                  keep in the system database one item for each packet filter of an interface, and
                  none for each access list that it attaches
  --remove-whatever-value
                  take a layer-2 packet filter's inbound or outbound leaf away on its remove or delete
                  whatever value the request names, not only the value it holds
  --exact-reads   answer a read path with the nodes that it names and the keys on its way, and no
                  more: not with the whole access-list entry or interface configuration that it
                  leads into
  --help          print this text

Exit status: 0; 1 if any reply is an <rpc-error>; 2 for wrong usage, or a file that cannot be read
or written.
)";

// The REQUEST that stands for standard input.
constexpr std::string_view kStandardInput = "-";

// An empty save means that nothing is saved, and an empty plugin means the default library.
// parse_options refuses an empty file name for either, so empty can only mean not given.
struct Options {
  std::vector<std::string> natives;
  std::string save;
  std::string plugin;
  bool show_native = false;
  bool log = false;
  bool trace = false;
  bool help = false;
  bool items_per_filter = false;
  bool remove_whatever_value = false;
  bool exact_reads = false;
  std::vector<std::string> requests;
};

struct UsageError : std::runtime_error {
  using runtime_error::runtime_error;
};

Options parse_options(std::span<char*> arguments) {
  Options options;
  for (auto next = arguments.begin(); next != arguments.end();) {
    const std::string argument = *next++;
    // Takes the next argument as the file whatever it starts with, so "--save --log" saves to a
    // file named --log. It also moves the loop's iterator past that argument.
    const auto file = [&] {
      if (next == arguments.end() || **next == '\0') throw UsageError{argument + " needs a file"};
      return *next++;
    };
    if (argument == "--native") {
      options.natives.emplace_back(file());
    } else if (argument == "--save") {
      options.save = file();
    } else if (argument == "--plugin") {
      options.plugin = file();
    } else if (argument == "--show-native") {
      options.show_native = true;
    } else if (argument == "--log") {
      options.log = true;
    } else if (argument == "--trace") {
      options.trace = true;
    } else if (argument == "--help") {
      options.help = true;
    } else if (argument == "--items-per-filter") {
      options.items_per_filter = true;
    } else if (argument == "--remove-whatever-value") {
      options.remove_whatever_value = true;
    } else if (argument == "--exact-reads") {
      // Tested before starts_with('-'), which would make it an unknown option.
      options.exact_reads = true;
    } else if (argument == kStandardInput) {
      if (std::count(options.requests.begin(), options.requests.end(), kStandardInput) != 0) {
        throw UsageError{"standard input holds one request, and - is given twice"};
      }
      options.requests.push_back(argument);
    } else if (argument.starts_with('-')) {
      throw UsageError{"unknown option " + argument};
    } else {
      options.requests.push_back(argument);
    }
  }
  // Checked after the loop, so --help excuses a missing request but not an unknown option.
  if (options.requests.empty() && !options.help) throw UsageError{"no request is given"};
  return options;
}

// Reads errno, so call it before anything else can change that.
std::runtime_error file_error(const char* verb, const std::string& path) {
  return std::runtime_error{std::string{"cannot "} + verb + " " + path + ": " + std::strerror(errno)};
}

// A folder opens like a file, and fails only when it is read.
std::ifstream open_for_reading(const std::string& path) {
  std::ifstream in{path, std::ios::binary};
  // An empty file passes: peek() sets only eofbit there, which fail() does not count.
  if (in.is_open()) in.peek();
  if (in.fail()) throw file_error("read", path);
  return in;
}

bool write_configuration(host::Router& router, const fs::path& path) {
  std::ofstream out{path, std::ios::binary};
  router.save(out);
  // Closing flushes the last buffered bytes, so a full disk may show only here. good() also covers
  // a failed open or an earlier failed write.
  out.close();
  return out.good();
}

bool sync_to_disk(const fs::path& path) {
  const int file = open(path.c_str(), O_RDONLY);
  const bool synced = file >= 0 && fsync(file) == 0;
  if (file >= 0) close(file);
  return synced;
}

// The new file takes the old one's place only when it is complete. A pipe or device cannot be swapped.
void save(host::Router& router, const std::string& path) {
  const fs::file_status old = fs::status(path);
  if (fs::exists(old) && !fs::is_regular_file(old)) {
    if (!write_configuration(router, path)) throw file_error("write", path);
    return;
  }

  // Links are resolved so that the rename replaces the file behind a link and not the link itself.
  const fs::path target = fs::weakly_canonical(path);
  // The draft lies beside the target because rename() cannot cross file systems, and the process
  // id keeps two runs apart: /tmp/a.xml in process 42 gives /tmp/a.xml.part42.
  const fs::path draft = target.string() + ".part" + std::to_string(getpid());
  // Synced before the rename, so that the name does not lead to contents that a crash could still
  // lose.
  const bool is_drafted = write_configuration(router, draft) && sync_to_disk(draft);
  if (is_drafted && fs::exists(old)) fs::permissions(draft, old.permissions());
  if (is_drafted && std::rename(draft.c_str(), target.c_str()) == 0) return;
  // Built before remove(), which may overwrite errno.
  const std::runtime_error error = file_error("write", path);
  std::remove(draft.c_str());
  throw std::runtime_error{error};
}

// How this router's framework and database behave where routers may differ.
void choose_behaviour(const Options& options) {
  if (options.items_per_filter) host::set_access_group_items(host::AccessGroupItems::PerFilter);
  if (options.remove_whatever_value) host::set_leaf_removal(host::LeafRemoval::WhateverValue);
  if (options.exact_reads) host::set_read_answers(host::ReadAnswers::Exact);
}

int run(const Options& options) {
  choose_behaviour(options);
  // The link leads to the running program, so /opt/x/tolk-host loads /opt/x/libocacl.so from
  // whatever folder it is started.
  const host::Plugin plugin{options.plugin.empty()
                                ? fs::read_symlink("/proc/self/exe").replace_filename("libocacl.so").string()
                                : options.plugin};
  // The plug-in is declared first and so outlives the router, which calls through its records.
  host::Router router{plugin};
  router.taps = {options.show_native ? &std::cerr : nullptr, options.log ? &std::cerr : nullptr,
                 options.trace ? &std::cerr : nullptr};
  for (const std::string& native : options.natives) {
    // A broken start file is no request and gets no reply: its RpcError becomes a plain error with
    // the file's name, and the status is 2.
    try {
      std::ifstream data = open_for_reading(native);
      router.load(data);
    } catch (const host::RpcError& error) {
      throw std::runtime_error{"cannot read " + native + ": " + error.what()};
    }
  }

  bool all_served = true;
  for (const std::string& request : options.requests) {
    const bool is_standard_input = request == kStandardInput;
    // Stays unopened for standard input. It is declared outside the choice below because `in`
    // refers to it for the whole turn.
    std::ifstream file = is_standard_input ? std::ifstream{} : open_for_reading(request);
    std::istream& in = is_standard_input ? std::cin : file;
    if (!router.serve(in, std::cout)) all_served = false;
    // serve() has written its reply by now. bad() tells a failed read from a malformed request,
    // which would only count towards status 1.
    if (in.bad()) throw file_error("read", is_standard_input ? "standard input" : request);
    // endl flushes, so each reply is out before the next request is served. The stream keeps its
    // error state, so a failure while writing the reply itself shows here too.
    if (!(std::cout << "]]>]]>" << std::endl)) throw file_error("write", "the reply");
  }
  if (!options.save.empty()) save(router, options.save);
  return all_served ? 0 : 1;
}

}  // namespace

// UsageError is caught before std::exception, its base, which would otherwise take it and leave
// out the usage text. Both handlers fall through to status 2.
int main(int argc, char** argv) {
  try {
    const Options options = parse_options({argv + 1, argv + argc});
    if (!options.help) return run(options);
    std::cout << kUsage << kHelp;
    return 0;
  } catch (const UsageError& error) {
    std::cerr << "tolk-host: " << error.what() << '\n' << kUsage;
  } catch (const std::exception& error) {
    std::cerr << "tolk-host: " << error.what() << '\n';
  }
  return 2;
}
