#include "ide/help_index.h"

#include <algorithm>

#include "core/text.h"

namespace trell {

namespace {

std::string DecodeEntities(std::string_view s) {
    static const std::pair<std::string_view, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}, {"&apos;", '\''}};
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        bool done = false;
        if (s[i] == '&')
            for (const auto& [name, ch] : kEntities)
                if (s.substr(i, name.size()) == name) {
                    out += ch;
                    i += name.size();
                    done = true;
                    break;
                }
        if (!done) out += s[i++];
    }
    return out;
}

std::string StripTags(std::string_view s) {
    std::string out;
    bool inTag = false;
    for (char c : s) {
        if (c == '<') inTag = true;
        else if (c == '>') inTag = false;
        else if (!inTag) out += c;
    }
    return out;
}

std::string CollapseBlanks(std::string_view s) {
    std::string out;
    for (char c : s) {
        const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (blank) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string WithoutComments(std::string_view html) {
    std::string out;
    std::size_t pos = 0;
    while (pos < html.size()) {
        const std::size_t open = html.find("<!--", pos);
        if (open == std::string_view::npos) break;
        out += html.substr(pos, open - pos);
        const std::size_t close = html.find("-->", open + 4);
        pos = close == std::string_view::npos ? html.size() : close + 3;
    }
    if (pos < html.size()) out += html.substr(pos);
    return out;
}

// A key and where its anchor's tag begins in the text without comments.
struct PlacedKey {
    HelpKey key;
    std::size_t at = 0;
};

std::vector<PlacedKey> PlaceKeys(const std::string& text) {
    std::vector<PlacedKey> keys;
    const std::string_view html = text;
    const std::string lower = LowerCase(html);
    std::string currentTitle;
    std::size_t pos = 0;
    while ((pos = lower.find("<a ", pos)) != std::string::npos) {
        const std::size_t tagEnd = lower.find('>', pos);
        if (tagEnd == std::string::npos) break;
        const std::string_view tag = std::string_view(lower).substr(pos, tagEnd - pos);
        const std::size_t nameAt = tag.find("name=\"");
        if (nameAt == std::string::npos) {
            pos = tagEnd;
            continue;
        }
        const std::size_t valueStart = pos + nameAt + 6;
        const std::size_t valueEnd = lower.find('"', valueStart);
        if (valueEnd == std::string::npos || valueEnd > tagEnd) {
            pos = tagEnd;
            continue;
        }
        HelpKey k;
        k.key = DecodeEntities(html.substr(valueStart, valueEnd - valueStart));
        std::size_t close = lower.find("</a>", tagEnd);
        if (close == std::string::npos) close = tagEnd + 1;
        const std::string text = CollapseBlanks(DecodeEntities(StripTags(html.substr(tagEnd + 1, close - tagEnd - 1))));
        if (!text.empty()) {
            currentTitle = text;
            k.startsTopic = true;
        }
        k.title = currentTitle;
        if (!k.key.empty()) keys.push_back({std::move(k), pos});
        pos = tagEnd;
    }
    return keys;
}

// Where the element that holds an anchor begins: back over the opening tags
// (and the blanks) just before it, as <h2> before <a name>, never before `floor`.
std::size_t HeadingStart(std::string_view text, std::size_t at, std::size_t floor) {
    std::size_t start = at;
    for (;;) {
        std::size_t p = start;
        while (p > floor && std::string_view(" \t\r\n").find(text[p - 1]) != std::string_view::npos) --p;
        if (p <= floor || text[p - 1] != '>') return start;
        const std::size_t open = text.rfind('<', p - 1);
        if (open == std::string_view::npos || open < floor) return start;
        const char first = open + 1 < text.size() ? text[open + 1] : '/';
        if (first == '/' || first == '!' || text[p - 2] == '/') return start;
        start = open;
    }
}

// Just after the <body> tag, or 0 for a text without one.
std::size_t BodyStart(const std::string& text) {
    const std::string lower = LowerCase(text);
    const std::size_t body = lower.find("<body");
    if (body == std::string::npos) return 0;
    const std::size_t end = lower.find('>', body);
    return end == std::string::npos ? text.size() : end + 1;
}

}  // namespace

std::vector<HelpKey> ParseHelpKeys(std::string_view source) { return ReadHelpBook(source).keys; }

HelpBook ReadHelpBook(std::string_view source) {
    const std::string text = WithoutComments(source);
    const std::vector<PlacedKey> placed = PlaceKeys(text);
    const std::size_t body = BodyStart(text);
    const std::string head = text.substr(0, body);
    std::vector<std::size_t> starts;  // where each page's text begins
    HelpBook book;
    for (const PlacedKey& p : placed) {
        HelpKey k = p.key;
        if (k.startsTopic) {
            const std::size_t from = starts.empty() ? body : HeadingStart(text, p.at, starts.back());
            starts.push_back(from);
        }
        k.page = starts.empty() ? 0 : starts.size() - 1;
        book.keys.push_back(std::move(k));
    }
    if (starts.empty()) starts.push_back(body);
    const std::string lower = LowerCase(text);
    std::size_t end = lower.rfind("</body");
    if (end == std::string::npos || end < starts.back()) end = text.size();
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::size_t to = i + 1 < starts.size() ? starts[i + 1] : end;
        book.pages.push_back(head + text.substr(starts[i], to - starts[i]) + "\n</body></html>\n");
    }
    return book;
}

std::vector<HelpKey> HelpIndex(std::vector<HelpKey> keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const HelpKey& a, const HelpKey& b) { return UpperCase(a.key) < UpperCase(b.key); });
    return keys;
}

const HelpKey* FindHelpKey(const std::vector<HelpKey>& index, std::string_view partialKey) {
    const std::string want = UpperCase(Trim(partialKey));
    if (want.empty()) return nullptr;
    for (const HelpKey& k : index)
        if (StartsWith(UpperCase(k.key), want)) return &k;
    return nullptr;
}

}  // namespace trell
