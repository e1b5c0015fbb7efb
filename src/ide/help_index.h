#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace trell {

// The largest help file read: the whole help is a few hundred KB.
inline constexpr std::size_t kMaxHelpFileBytes = 8u << 20;

// One key of the help file: an anchor <a name="KEY">. An anchor with text
// starts a topic (the text is its title); an empty anchor is a further index
// key of the topic it stands in.
struct HelpKey {
    std::string key;
    std::string title;  // the topic's title ("" for nothing before the first topic)
    bool startsTopic = false;
    std::size_t page = 0;  // the page of HelpBook that shows its topic
};

// The help file cut into pages of one topic each, so that a topic is shown
// from its heading at the top of the viewer whatever follows it. A page is the
// file's head (its styles) and the body from the heading that holds a topic's
// anchor up to the next topic's heading; anything before the first topic
// goes with the first page.
struct HelpBook {
    std::vector<HelpKey> keys;  // file order
    std::vector<std::string> pages;
};
HelpBook ReadHelpBook(std::string_view html);

// The keys of a help file in file order.
std::vector<HelpKey> ParseHelpKeys(std::string_view html);
// The keys sorted for the index, without regard to case.
std::vector<HelpKey> HelpIndex(std::vector<HelpKey> keys);
// The topic for a partial key: the first key of the index that begins with
// it, without regard to case; nullptr when none does.
const HelpKey* FindHelpKey(const std::vector<HelpKey>& index, std::string_view partialKey);
}  // namespace trell
