// Trees and NETCONF replies into XML.
#pragma once

#include <optional>
#include <ostream>

#include "host/errors.h"
#include "host/xml_reader.h"

namespace host {

// Writes a tree as far as a filter has selected it.
void write_data_reply(std::ostream& out, std::span<const Attribute> attributes, const Node& data);
void write_ok_reply(std::ostream& out, std::span<const Attribute> attributes);
void write_error_reply(std::ostream& out, std::span<const Attribute> attributes, const RpcError& error);

// Writes a whole tree, with the operation of every node that is not merged, and the message-id of its
// request on the top element where one is given.
void write_tree(std::ostream& out, const Node& top, std::optional<std::string_view> message_id = {});

// The prefix under which a reply declares the namespace of an error's path.
inline constexpr char kAclPrefix[] = "oc-acl";

}  // namespace host
