#pragma once
// The language's statements as the tests look them up. A statement missing
// from the registry (a description row forgotten) fails the test that asks
// for it, naming the keyword or kind, and ends that test: the tests never go
// on with a null statement.
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/statement.h"
#include "ide/standard_statements.h"

namespace trell::testing {

inline const Statement& RegisteredKeyword(const StatementRegistry& registry, std::string_view keyword) {
    if (const Statement* st = registry.byKeyword(keyword)) return *st;
    throw std::logic_error("No statement is registered for the keyword " + std::string(keyword));
}

inline const Statement& RegisteredKind(const StatementRegistry& registry, std::string_view kind) {
    if (const Statement* st = registry.byKind(kind)) return *st;
    throw std::logic_error("No statement is registered for the kind " + std::string(kind));
}

inline const Statement& RegisteredKeyword(std::string_view keyword) {
    return RegisteredKeyword(StandardStatements(), keyword);
}

inline const Statement& RegisteredKind(std::string_view kind) { return RegisteredKind(StandardStatements(), kind); }

}  // namespace trell::testing
