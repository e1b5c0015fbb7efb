#include "ide/recogniser_keywords.h"

#include <algorithm>
#include <unordered_map>

#include "ide/standard_statements.h"

namespace trell {

const std::vector<RecogniserKeyword>& RecogniserKeywords() {
    using R = KeywordRule;
    static const std::vector<RecogniserKeyword> table = [] {
        std::vector<RecogniserKeyword> v = {
            // Header and declaration lines.
            {"PIC", R::Pic},
            {"FREQ", R::Freq},
            {"OSCILLATORRC", R::OscillatorRC},
            {"OSCILLATORCRYSTAL", R::OscillatorCrystal},
            {"STARTADDRESS", R::Ignored},
            {"BYTE", R::Declaration, 1},
            {"WORD", R::Declaration, 2},
            {"SBYTE", R::Declaration, 3},
            {"SWORD", R::Declaration, 4},
            {"REAL", R::Declaration, 5},
            // Nine-bit USART transfers: the language names them, but no dialog
            // records them.
            {"RX9_STORE", R::NoStatement},
            {"TX9_LOAD", R::NoStatement},
        };
        for (const StatementDescription& d : StandardStatements().descriptions()) {
            if (d.rule == R::ByForm) continue;
            for (const std::string& k : d.keywords) v.push_back({k, d.rule});
        }
        return v;
    }();
    return table;
}

const RecogniserKeyword* FindRecogniserKeyword(std::string_view candidate) {
    static const std::unordered_map<std::string_view, const RecogniserKeyword*> index = [] {
        std::unordered_map<std::string_view, const RecogniserKeyword*> m;
        for (const RecogniserKeyword& k : RecogniserKeywords()) m.emplace(k.keyword, &k);
        return m;
    }();
    const auto it = index.find(candidate);
    return it == index.end() ? nullptr : it->second;
}

std::size_t LongestRecogniserKeyword() {
    static const std::size_t longest = [] {
        std::size_t n = 0;
        for (const RecogniserKeyword& k : RecogniserKeywords()) n = std::max(n, k.keyword.size());
        return n;
    }();
    return longest;
}

}  // namespace trell
