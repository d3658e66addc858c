// The system database of platform/tessel.h, which answers from the store of the request being served.
#pragma once

namespace host {

// Whether the plug-in's probe finds the database's client library. It does, until told otherwise.
void set_database_client_installed(bool installed);

}  // namespace host
