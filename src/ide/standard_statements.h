#pragma once
#include "core/statement.h"
#include "core/statement_description.h"

namespace trell {

// Every statement of the language, described beside its own file, in the
// order the registry keeps them.
StatementDescriptions AllStatementDescriptions();

// The language's statements: the registry the program runs with.
const StatementRegistry& StandardStatements();

}  // namespace trell
