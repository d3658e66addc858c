// A short notation for trees, in which the tests give both what goes in and what they expect:
//
//   ipv4/config{dscp-set=10 dscp-set@delete=20} config/description='two words' transport@remove
//
// Namespaces follow from the tags, and "x:tag" is of a foreign one. Identities of packet-match-types get
// their prefix by themselves; "oc-acl:IP_TCP" has a wrong one, and "x:IP_TCP" one of no model. An rpc gets
// a message-id, and an edit-config that names no target the running datastore, as clients send them.
//
// Below an OpenConfig `acl`, a container named twice with the same operation, as in
// "acl-sets/acl-set{...} acl-sets/acl-set{...}", is folded into one before it is sent. Nothing else is:
// in native data and in what normal() expects, "ipv6/state{a=1} ipv6/state/b=2" is two `ipv6`
// containers, which no reply holds, so a leaf is written inside the braces of its siblings.
#pragma once

#include <string>

#include "host/forest.h"

namespace test {

std::string to_xml(std::string_view notation);

enum class Order { AsItIs, ByTag };
std::string children_in_notation(const host::Node& parent, Order order);

}  // namespace test
