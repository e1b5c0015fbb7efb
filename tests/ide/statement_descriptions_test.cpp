#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "ide/standard_statements.h"

namespace trell {
namespace {

// The menus are laid out by the places the statements give themselves: in
// each submenu the places run from 1 without a gap or a place taken twice,
// so a statement described with a wrong place cannot slip in or move another.
TEST(StatementDescriptions, EachSubmenuPlacesRunFromOneWithoutGaps) {
    std::map<std::string, std::multiset<int>> places;
    for (const StatementDescription& d : StandardStatements().descriptions())
        if (d.menu) places[d.menu->menu].insert(d.menu->position);
    ASSERT_FALSE(places.empty());
    for (const auto& [menu, taken] : places) {
        int expected = 1;
        for (int p : taken) EXPECT_EQ(p, expected++) << menu;
    }
}

// A kind and a keyword name one statement each.
TEST(StatementDescriptions, KindsAndKeywordsAreUnique) {
    std::set<std::string> kinds, keywords;
    for (const StatementDescription& d : StandardStatements().descriptions()) {
        EXPECT_TRUE(kinds.insert(d.statement->kind()).second) << d.statement->kind();
        for (const std::string& k : d.keywords) EXPECT_TRUE(keywords.insert(k).second) << k;
    }
}

}  // namespace
}  // namespace trell
