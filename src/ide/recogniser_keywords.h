#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "core/statement_description.h"

namespace trell {

struct RecogniserKeyword {
    std::string_view keyword;  // upper case, without blanks
    KeywordRule rule;
    int declarationBox = 0;    // 1 BYTE .. 5 REAL, for declaration lines
};

// Every keyword of a statement line, each with its rule: the header and
// declaration keywords, and those of the described statements.
const std::vector<RecogniserKeyword>& RecogniserKeywords();
// The keyword equal to the candidate (exactly, upper case), or nullptr.
const RecogniserKeyword* FindRecogniserKeyword(std::string_view candidate);
// Length of the longest keyword: no candidate beyond it can be one.
std::size_t LongestRecogniserKeyword();

}  // namespace trell
