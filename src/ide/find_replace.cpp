#include "ide/find_replace.h"

#include <algorithm>

#include "core/text.h"

namespace trell {

FindOutcome FindNext(FindReplaceState& s, EditorBuffer& buffer, const std::string& findText, bool matchCase) {
    s.SearchText = findText;
    if (s.SearchText.empty()) return FindOutcome::EmptySearch;
    s.SearchExact = matchCase;
    if (s.FindCaption == "Find") s.SearchStart = 1;
    const size_t from = std::max<size_t>(s.SearchStart, 1) - 1;
    size_t at = std::string::npos;
    if (from <= buffer.text.size()) {
        at = s.SearchExact ? buffer.text.find(s.SearchText, from)
                           : UpperCase(buffer.text).find(UpperCase(s.SearchText), from);
    }
    s.FoundAt = at == std::string::npos ? 0 : at + 1;
    s.SearchStart = s.FoundAt + s.SearchText.size();
    if (s.FoundAt == 0) {
        // The next search starts again at the top, whatever the search
        // text's length, so no hit near the top is skipped.
        s.SearchStart = 1;
        s.Tag = "kraj";
        return FindOutcome::NotFound;
    }
    buffer.selStart = s.FoundAt - 1;
    buffer.selLength = s.SearchText.size();
    s.FindCaption = "Find Next";
    s.Tag = "nasao";
    s.ReplaceEnabled = s.ReplaceChecked;
    return FindOutcome::Found;
}

bool ReplaceHit(FindReplaceState& s, EditorBuffer& buffer, const std::string& replacement) {
    if (s.Tag != "nasao") return false;
    buffer.replaceSelection(replacement);
    buffer.selStart = s.FoundAt - 1;
    buffer.selLength = replacement.size();
    s.ReplaceEnabled = false;
    s.Tag = "zamenio";
    return true;
}

void SetReplaceWith(FindReplaceState& s, bool checked) {
    s.Tag.clear();
    s.ReplaceChecked = checked;
    s.ReplaceEnabled = checked;
}

}  // namespace trell
