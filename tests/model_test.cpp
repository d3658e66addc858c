// The published model against the OpenConfig node table: every node below /acl has its row, whether it is
// mapped, refused or read-only, so that a row forgotten while mapping one more leaf fails here by its path.
#include <fstream>
#include <set>

#include "platform/namespaces.h"
#include "tests/bench.h"

namespace test {
namespace {

// The nodes of the model, as the list beside the tests gives them.
std::set<std::string> model_paths() {
  std::ifstream list{MODEL_NODES};
  EXPECT_TRUE(list.is_open()) << MODEL_NODES;
  std::set<std::string> paths;
  for (std::string line; std::getline(list, line);) {
    if (!line.empty() && !line.starts_with('#')) paths.insert(line);
  }
  return paths;
}

// The nodes that the table has a row for, each by its schema path.
std::set<std::string> table_paths() {
  std::set<std::string> paths;
  std::vector<std::string> open{""};
  const auto enter = [&](std::string_view tag) {
    open.push_back(open.back() + "/" + std::string{tag});
    paths.insert(open.back());
  };
  const auto leaf = [&](std::string_view tag) { paths.insert(open.back() + "/" + std::string{tag}); };
  const auto leave = [&] { open.pop_back(); };
#define OCACL_TABLE "mapping/oc-acl/src/openconfig_acl.def"
#define OCACL_BRANCH(shape, kind, trait, tag, ...) enter(tag);
#define OCACL_LEAF(kind, trait, tag, ...) leaf(tag);
#define OCACL_END leave();
#include "mapping/oc-acl/src/expand/table.inc"
#undef OCACL_TABLE
  EXPECT_EQ(open.size(), 1U) << "the table leaves a container open";
  return paths;
}

// MPLS matches have no row, so the walker refuses them as an unknown tag.
bool is_left_out(std::string_view path) {
  return path.starts_with("/acl/acl-sets/acl-set/acl-entries/acl-entry/mpls");
}

TEST(Model, EveryNodeHasItsRowAndEveryRowItsNode) {
  const std::set<std::string> model = model_paths();
  const std::set<std::string> table = table_paths();
  EXPECT_GT(model.size(), 100U);
  for (const std::string& path : model) {
    if (!is_left_out(path) && !table.contains(path)) ADD_FAILURE() << path << " has no row in the table";
    if (is_left_out(path) && table.contains(path)) ADD_FAILURE() << path << " has a row now";
  }
  for (const std::string& path : table) {
    if (path != "/acl" && !model.contains(path)) ADD_FAILURE() << path << " is no node of the model";
  }
}

// The host checks every value by its leaf's type, which a leaf without one would pass unchecked.
TEST(Model, EveryLeafHasItsType) {
  const std::set<std::string> model = model_paths();
  for (const std::string& path : model) {
    const auto next = model.upper_bound(path);
    // Containers and lists, an empty config or state too
    if ((next != model.end() && next->starts_with(path + "/")) || path.ends_with("/config") ||
        path.ends_with("/state"))
      continue;
    std::vector<std::string_view> steps;
    for (size_t at = 1; at < path.size();) {
      const size_t end = std::min(path.find('/', at), path.size());
      steps.emplace_back(std::string_view{path}.substr(at, end - at));
      at = end + 1;
    }
    const auto holder = std::find_if(steps.rbegin() + 1, steps.rend(), [](std::string_view step) {
      return step != "config" && step != "state";
    });
    EXPECT_NE(host::schema::type_of(*holder, steps.back(), yang::kOpenConfigAcl), nullptr) << path;
  }
}

TEST(Model, ANodeWithoutARowIsRefused) {
  Bench bench;
  const Reply reply =
      bench.edit(in_entry(kIpv4, "actions/config/forwarding-action=ACCEPT mpls/config/traffic-class=1"));
  EXPECT_EQ(reply.tag, "operation-not-supported");
  EXPECT_EQ(reply.bad_element, "mpls");
  EXPECT_EQ(bench.stored(), "");
}

}  // namespace
}  // namespace test
