// The system database of platform/tessel.h, which answers from the store of the request being served.
#pragma once

namespace host {

// Whether the plug-in's probe finds the database's client library. It does, until told otherwise.
void set_database_client_installed(bool installed);

// The items that the database keeps below the interfaces' root. Each filtered interface has an item
// "NAME/GROUP/" for each family of packet filter it has; a database may also keep one
// "NAME/GROUP/BOUND/ACL/" for each access list that one direction of such a filter attaches, as this
// one does until told otherwise, or one that ends in the list's number in that direction, from 1.
enum class AccessGroupItems { PerFilter, PerFilterAndName, PerFilterAndNumber };
void set_access_group_items(AccessGroupItems items);

// How the database reads a search pattern: as an extended regular expression, as it does until told
// otherwise, or as a basic one; or it speaks neither, and fails every search but that of every access
// group, which it knows.
enum class PatternLanguage { Extended, Basic, Neither };
void set_pattern_language(PatternLanguage language);

// The codes by which the database keeps an entry's grant: those that platform/acl_records.h declares, as
// it does until told otherwise, or others for permit and deny. An entry without a grant holds none.
enum class GrantCodes { Declared, Undeclared };
void set_grant_codes(GrantCodes codes);

}  // namespace host
